#pragma once

#include "imaging/interfaces.h"
#include "shell/controls/ownerctl.h"
#include "storage/comptr.h"

class CTheDocument;

// The small preview of the image an import or export is working on: a raised button-face
// panel with the whole image fitted inside a margin of a fifteenth of each side, framed
// sunken. User-interface thread only.
class CImagePreviewCtl : public COwnerCtl {
    Q_OBJECT

public:
    explicit CImagePreviewCtl(QWidget* parent = nullptr);

    // Shows the image (holding a reference until another replaces it; null clears the
    // preview) for the document, whose colour space it is drawn from, and redraws.
    void SetImage(CTheDocument* document, qyvImage::IImage* image);
    qyvImage::IImage* GetImage() const { return m_image.Get(); }

    void DoPaint(QPainter* dc, const QRect& client, const QRect& paint) override;

private:
    // Where the image goes inside the client rectangle; empty without an image.
    QRect ImageRect(const QRect& client) const;

    CTheDocument* m_document = nullptr;
    ComPtr<qyvImage::IImage> m_image;
};
