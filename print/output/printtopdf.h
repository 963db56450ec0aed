#pragma once

#include "document/orders/objectref.h"
#include "imaging/frame.h"
#include "imaging/interfaces.h"
#include "print/output/picturekey.h"
#include "print/pdf/pdfwriter.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

class CPage;
class CTheDocument;

// The frame covering the whole page, in the page's units.
qyvImage::TQyvFrame WholePageFrame(CPage& page);

// Turns the pages of a print run into one PDF file: every page (or cut piece of one) becomes
// a JPEG picture at the print settings' PDF resolution, embedded once however often it
// recurs, on a PDF page of the piece's size. The file grows in the temporary folder and is
// moved to its name in the PDF folder when the run ends well; otherwise it is deleted.
// Failures raise (CMyException, ComError, the frame geometry's exceptions). User-interface
// thread only.
class CPdf {
public:
    using Digest = std::array<std::uint8_t, 16>;

    // document is not owned.
    explicit CPdf(CTheDocument* document);
    // A started file that was never finished is completed where it lies.
    ~CPdf();
    CPdf(const CPdf&) = delete;
    CPdf& operator=(const CPdf&) = delete;

    // A new file in a new temporary file, opening with the job's embedded colour profiles.
    void Begin();
    // What the page shows inside frame (in the page's units: all of it, or one piece cut at
    // its marks), written as copies PDF pages.
    void AddPage(CPage& page, const qyvImage::TQyvFrame& frame, std::uint32_t copies);
    // With keep, the file moved to its name in the PDF folder, whose path comes back; without
    // it the file deleted and an empty path. Output that did not reach the file raises, and
    // the temporary file goes.
    QString Finish(bool keep);
    // The file being written: the temporary file of the PDF begun last.
    const QString& GetTemporaryPath() const { return m_tempFile; }

    // The engine image as a picture of the file, with its mask as the soft mask; an image
    // of equal pixels under an equal mask (or none) is embedded once.
    pdf::ImageRef AddEngineImage(qyvImage::IImage* image);
    // The picture filling copies PDF pages of width x height points.
    void AddPicturePage(const pdf::ImageRef& picture, std::int32_t width, std::int32_t height, std::uint32_t copies);

private:
    pdf::ObjectRef AddICCProfile(std::int32_t imageSet);
    pdf::ImageRef RenderPage(CPage& page, const qyvImage::TQyvFrame& frame);
    // AddEngineImage for an image whose pixels' hash the caller made.
    pdf::ImageRef AddEngineImage(qyvImage::IImage* image, std::uint64_t pixels);
    pdf::ImageRef AddMaskImage(qyvImage::IImage* mask, std::uint64_t pixels);
    // The image saved as a JPEG of bits (0: its own) and embedded; raises when the writer
    // cannot take the file.
    pdf::ImageRef EmbedJpeg(qyvImage::IImage* image, std::int32_t bits, pdf::ObjectRef mask);
    QString TargetPath();
    void ClearCaches();

    CTheDocument* m_document;
    QString m_tempFile;
    std::set<CObjectRef> m_firstKeys;
    std::set<CObjectRef> m_secondKeys;
    std::unique_ptr<pdf::Writer> m_writer;
    std::unique_ptr<pdf::Page> m_page;
    // The bitmap the pages are drawn on, kept from page to page.
    QImage m_pageBitmap;
    std::map<Digest, pdf::ImageRef> m_pagePictures;
    std::map<PictureKey, pdf::ImageRef> m_images;
    // The masks by their pixels' hash.
    std::map<std::uint64_t, pdf::ImageRef> m_masks;
    std::map<Digest, pdf::ObjectRef> m_profiles;
};
