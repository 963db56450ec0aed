/*
 * Loads image files and their masks into engine bitmaps, and splits rendering into two stages.
 * MakeImageRenderSource asks the back end for everything the output needs and stores it in a
 * source; RenderImageSource then works from that source alone. The remaining functions examine
 * files on disk without creating engine bitmaps: one checks whether an image can be read, the
 * others look for a newer file under another extension.
 */
#include "document/imagefilebitmaps.h"

#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "document/documentlog.h"
#include "document/images/imagebitmapkinds.h"
#include "document/images/resizebysetting.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"
#include "imaging/maskinterfaces.h"
#include "win/hresult.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <tuple>

namespace {

// The engine's error code is reduced to false, so the callers choose which error, if any, to
// raise. The pointer from utf16() is null-terminated and lasts for this call because path is not
// changed meanwhile.
bool LoadFile(qyvImage::IBitmapPersist& bitmap, const QString& path, std::int32_t bits)
{
    return SUCCEEDED(bitmap.LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()), bits));
}

// An engine image that lacks the mask interface, or refuses the mask, raises a COM error; the
// picture is not passed on unmasked.
void AttachMask(qyvImage::IImage& image, qyvImage::IImage* mask)
{
    ComPtr<qyvImage::IImageMask> masking;
    HRESULT hr = image.QueryInterface(qyvImage::IID_IImageMask, reinterpret_cast<void**>(masking.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = masking->SetMaskImage(mask);
    if (FAILED(hr))
        ThrowComError(hr);
}

// Attaches the mask file's bitmap, loaded with the bits; nothing without a mask path. False
// when the mask does not load.
bool LoadMaskFile(qyvImage::IBitmapPersist& bitmap, const QString& maskPath, std::int32_t bits,
                  const char* errorSource)
{
    if (maskPath.isEmpty())
        return true;
    const ComPtr<qyvImage::IBitmapPersist> mask = NewFileBitmap(errorSource);
    if (!LoadFile(*mask.Get(), maskPath, bits))
        return false;
    AttachMask(bitmap, mask.Get());
    return true;
}

} // namespace

ComPtr<qyvImage::IBitmapPersist> NewFileBitmap(const char* errorSource)
{
    ComPtr<qyvImage::IBitmapPersist> bitmap;
    const HRESULT created = CreateEngineImage(bitmap);
    // A success code with a null pointer is treated like a missing interface, so the code below
    // can use the bitmap without testing it.
    if (created == E_NOINTERFACE || (SUCCEEDED(created) && !bitmap))
        throw CMyException(E_NOINTERFACE, errorSource);
    if (FAILED(created))
        ThrowComError(created);
    const HRESULT emptied = bitmap->Initialise(0);
    if (FAILED(emptied))
        ThrowComError(emptied);
    return bitmap;
}

ImageBitmap LoadImageFileBitmap(const QString& imagePath, const QString& maskPath, std::int32_t bits,
                                const char* errorSource)
{
    const ComPtr<qyvImage::IBitmapPersist> bitmap = NewFileBitmap(errorSource);
    // A failed image load skips the mask, and a failure of either file gives the empty bitmap.
    if (!LoadFile(*bitmap.Get(), imagePath, bits) || !LoadMaskFile(*bitmap.Get(), maskPath, bits, errorSource))
        return {};
    return ImageBitmap(bitmap.Get());
}

ImageBitmap OpenImageFileBitmap(const QString& imagePath, const QString& maskPath,
                                const std::optional<ImageColorSettings>& settings, const char* errorSource)
{
    if (imagePath.isEmpty())
        throw CMyException(E_CANNOT_FIND_IMAGE_FILE, errorSource);
    const ComPtr<qyvImage::IBitmapPersist> bitmap = NewFileBitmap(errorSource);
    // Unlike LoadImageFileBitmap, which uses the same bits for both files, this loads the mask as
    // grey whatever the image is.
    if (!LoadFile(*bitmap.Get(), imagePath, 0) || !LoadMaskFile(*bitmap.Get(), maskPath, qyvImage::kBitsGrey, errorSource))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, errorSource);
    ImageBitmap result(bitmap.Get());
    // The settings are applied after the mask is attached. Without settings the bitmap is returned
    // as loaded.
    if (settings && !ResizeImageBySetting(result.Get(), *settings))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, errorSource);
    return result;
}

ImageRenderSource MakeImageRenderSource(ImageBackEnd& images, const CObjectID& image, const ImageColorSettings& settings,
                                        const std::function<std::pair<QString, QString>()>& locate,
                                        const std::function<ImageBitmap()>& readStored, const char* errorSource)
{
    ImageRenderSource source;
    if (images.IsBlankImage(image))
        return source;
    // Just one of the two callbacks runs: an image with a file never has its stored bitmap read,
    // and one without is never located.
    if (images.HasImageFile(image)) {
        source.kind = ImageRenderSource::kFile;
        std::tie(source.imagePath, source.maskPath) = locate();
        source.errorSource = errorSource;
    } else {
        source.kind = ImageRenderSource::kStored;
        source.bitmap = readStored();
    }
    source.settings = settings;
    source.correction = images.GetImageColorCorrection(image);
    const ImageChromaKey key = images.GetImageChromaKey(image);
    // A key that is switched off is replaced by a default one, so its leftover values do not
    // travel with the source.
    source.chromaKey = key.isOn ? key : ImageChromaKey();
    source.rotation = images.GetImageRotation(image);
    return source;
}

ImageBitmap RenderImageSource(const ImageRenderSource& source)
{
    ImageBitmap bitmap;
    switch (source.kind) {
    case ImageRenderSource::kNone:
        return {};
    // Already finished: the settings, correction, key and turn in the source are not applied to
    // it.
    case ImageRenderSource::kRendered:
        return source.bitmap;
    case ImageRenderSource::kFile:
        bitmap = OpenImageFileBitmap(source.imagePath, source.maskPath, source.settings, source.errorSource);
        break;
    case ImageRenderSource::kStored:
        if (!source.bitmap)
            return {};
        bitmap = source.bitmap;
        // The stored orientation is applied whenever the full bitmap is read, so that a turn
        // of the draft reaches the output without rewriting the full bitmap.
        if (!ResizeImageBySetting(bitmap.Get(), source.settings)) {
            qCWarning(lcDocument) << "The colour settings could not be applied to an image's stored full bitmap";
            return {};
        }
        break;
    }
    // Both remaining kinds arrive here with their colour settings applied, a file's by
    // OpenImageFileBitmap and a stored bitmap's just above, so only correction, key and turn are
    // left.
    return RenderWithSettings(bitmap, source.correction, source.chromaKey, source.rotation);
}

HRESULT CheckImagePixels(ImageBackEnd& images, const CObjectID& image, const std::function<bool()>& hasStoredFull)
{
    // S_FALSE is a success code, so a caller that tests with SUCCEEDED accepts a blank image too.
    if (images.IsBlankImage(image))
        return S_FALSE;
    if (!images.HasImageFile(image))
        return hasStoredFull() ? S_OK : E_CANNOT_FIND_IMAGE_FILE;
    const QString path = images.LocateImageFile(image);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return E_CANNOT_FIND_IMAGE_FILE;
    // canRead checks that the format is supported and the data looks valid; it does not decode the
    // whole picture, so damage further into the file can go unnoticed.
    return QImageReader(path).canRead() ? S_OK : E_CANNOT_OPEN_IMAGE_FILE;
}

QStringList ImageFileCandidates(const QString& storedPath)
{
    // The stem keeps the folder and the dot: a stored C:\Pics\a.tif gives C:\Pics\a.PNG,
    // C:\Pics\a.png, C:\Pics\a.JPG and so on, six names in all.
    const QString stem = AddTrailingBackslash(GetFolderFromPath(storedPath)) + GetFileTitleFromPath(storedPath)
                         + QLatin1Char('.');
    QStringList candidates;
    for (const char* extension : {"PNG", "JPG", "JPEG"}) {
        const QString upper = QString::fromLatin1(extension);
        candidates << stem + upper << stem + upper.toLower();
    }
    return candidates;
}

std::optional<QString> RenamedImagePath(const QString& storedPath, const std::function<QString(const QString&)>& resolve,
                                        bool keepStoredFolder)
{
    const QString stored = resolve(storedPath);
    // Stays invalid when the stored file is not found, which lets the first candidate found win
    // whatever its time.
    QDateTime bestTime = stored.isEmpty() ? QDateTime() : QFileInfo(stored).lastModified();
    QString chosen;
    for (const QString& candidate : ImageFileCandidates(storedPath)) {
        const QString found = resolve(candidate);
        if (found.isEmpty())
            continue;
        const QDateTime time = QFileInfo(found).lastModified();
        // The comparison is strict, so an unchanged file found again under its own name is not
        // newer than itself, and on a tie the earlier candidate stays. With the stored file at
        // 10:00, a.PNG at 9:00 and a.jpg at 11:00, a.jpg is chosen.
        if (!bestTime.isValid() || time > bestTime) {
            chosen = keepStoredFolder ? candidate : found;
            bestTime = time;
        }
    }
    if (chosen.isEmpty())
        return std::nullopt;
    return GetFolderFromPath(storedPath).isEmpty() ? GetFileNameFromPath(chosen) : chosen;
}
