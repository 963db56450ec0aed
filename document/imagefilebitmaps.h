#pragma once

#include "document/images/imagebackend.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imagerendersource.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

#include <cstdint>
#include <optional>

// Image files on disk for the back ends that keep images by reference to their files: their
// engine bitmaps with the mask file cut for them, whether their pixels can be read, and the
// names the file may have taken since. The error source names the back end whose exceptions
// these become. User-interface thread only.

// A new, empty engine bitmap. No engine object, or one without the bitmap interfaces, is
// CMyException E_NOINTERFACE; any other failure of the engine is raised as a COM error.
ComPtr<qyvImage::IBitmapPersist> NewFileBitmap(const char* errorSource);

// The file's bitmap with the mask file (when given) attached, both loaded with the bits;
// none when either does not load.
ImageBitmap LoadImageFileBitmap(const QString& imagePath, const QString& maskPath, std::int32_t bits,
                                const char* errorSource);

// The same for output: an empty image path is CMyException E_CANNOT_FIND_IMAGE_FILE, and an
// image or a mask file that does not load is E_CANNOT_OPEN_IMAGE_FILE. A picture without the
// mask it was cut with would show what the mask hides, so it is never handed out silently.
// With settings, they are applied to it (a failure is E_CANNOT_OPEN_IMAGE_FILE as well).
ImageBitmap OpenImageFileBitmap(const QString& imagePath, const QString& maskPath,
                                const std::optional<ImageColorSettings>& settings, const char* errorSource);

// The render source of an image as a back end that keeps images by reference reads it: none
// for a blank image; the files locate finds when the image has a file, else the full bitmap
// readStored gives; with the image's settings, correction, key and turn.
ImageRenderSource MakeImageRenderSource(ImageBackEnd& images, const CObjectID& image, const ImageColorSettings& settings,
                                        const std::function<std::pair<QString, QString>()>& locate,
                                        const std::function<ImageBitmap()>& readStored, const char* errorSource);

// The output bitmap of the source, as GetImageRenderedBitmap gives it: the file opened with
// its settings as OpenImageFileBitmap does (raising its errors), or the stored bitmap with
// the settings applied, then turned, keyed and corrected; none for no source, or when a
// step gives nothing. Reads nothing of the job, so that any thread may call it.
ImageBitmap RenderImageSource(const ImageRenderSource& source);

// Whether the image's pixels can be read: S_FALSE for a blank image; for one without a file,
// S_OK when hasStoredFull answers true, else E_CANNOT_FIND_IMAGE_FILE; for one with a file,
// E_CANNOT_FIND_IMAGE_FILE when it is not located or not there, S_OK when the Qt image reader
// can read it, else E_CANNOT_OPEN_IMAGE_FILE.
HRESULT CheckImagePixels(ImageBackEnd& images, const CObjectID& image, const std::function<bool()>& hasStoredFull);

// The stored path's title with the extensions PNG, JPG and JPEG, each in upper and then lower
// case: the names an image's file may have taken since it was stored.
QStringList ImageFileCandidates(const QString& storedPath);

// The path to store for an image whose file may have been saved under another extension:
// of the files resolve finds for ImageFileCandidates, the newest that is newer than the file
// it finds for the stored path (any, when it finds none); none when there is none. The
// stored extension is tried like the others, since the file may have been saved over. A
// bare stored name stays bare, so that the image folders still find the file; otherwise the
// candidate in the stored folder, or with keepStoredFolder false the file as found.
std::optional<QString> RenamedImagePath(const QString& storedPath, const std::function<QString(const QString&)>& resolve,
                                        bool keepStoredFolder);
