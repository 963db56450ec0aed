/*
 * Answers questions about a picture file from what a QImageReader tells of it. Open does the
 * probing and keeps the sizes, bit depth, save format and file length; the getters hand these
 * back, while GetTextTag goes to the file again. A non-empty m_path marks the reader as open and
 * is set once the checks have passed, so after a failed probe the getters answer E_UNEXPECTED
 * whatever the other members hold.
 */
#include "imaging/filereader_p.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "imaging/encoder_p.h"
#include "imaging/filemetadata_p.h"
#include "imaging/fileinterfaces.h"
#include "imaging/interfaces.h"
#include "oleauto/bstr.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <vector>

namespace qyvImage::detail {
namespace {

// A header that cannot be read leaves the pixel format undefined: Qt's JPEG reader then
// answers whatever its memory held. Such a file has no size either and is refused for that;
// until then its format counts as none.
QImage::Format KnownFormat(QImage::Format format)
{
    // Compared as a plain integer, since an undefined value may match no enumerator.
    const int value = static_cast<int>(format);
    return value > QImage::Format_Invalid && value < QImage::NImageFormats ? format : QImage::Format_Invalid;
}

// What the header's pixel format means in the engine's bit depths.
std::int32_t BitsOfFormat(QImage::Format format)
{
    switch (format) {
    // Formats with a single channel count as grey whatever that channel means. Alpha8 has to be
    // listed, because the alpha test below would report it as kBitsAlpha.
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Alpha8:
        return kBitsGrey;
    default:
        return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha ? kBitsAlpha : kBitsColour;
    }
}

class FileReader final : public MultiInterfaceObject<IImageFileReader, IImageMetadata> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // IUnknown and IImageFileReader get the same pointer: COM tells whether two interfaces
        // belong to one object by comparing their IUnknown pointers, so this one must not vary.
        IUnknown* identity = static_cast<IImageFileReader*>(this);
        return FindInterface({{IID_IUnknown, identity},
                              {IID_IImageFileReader, identity},
                              {IID_IImageMetadata, static_cast<IImageMetadata*>(this)}},
                             riid, ppv);
    }

    HRESULT Open(const char16_t* path) override
    {
        if (!path)
            return E_POINTER;
        // Cleared before the file is looked at, so that a failed Open does not leave the former
        // file's answers in place. A null path returns earlier and leaves the former file open.
        m_path.clear();
        m_sizes.clear();
        m_bits = 0;
        m_saveFormat = 0;
        const QString file = QString::fromUtf16(path);
        const QFileInfo info(file);
        if (!info.isFile())
            return E_CANNOT_FIND_IMAGE_FILE;
        QImageReader reader(file);
        reader.setAutoTransform(false);
        if (!reader.canRead())
            return E_CANNOT_OPEN_IMAGE_FILE;
        // Formats that cannot tell their count (most hold one picture) answer 0 or -1.
        const int count = std::max(reader.imageCount(), 1);
        m_bits = BitsOfFormat(KnownFormat(reader.imageFormat()));
        m_saveFormat = SaveFormatOfFileKind(reader.format());
        // The reader already stands on picture 0, so the first pass needs no jump. A failed jump
        // ends the list early, and GetPictureCount then answers the number of sizes gathered, not
        // count.
        for (int index = 0; index < count; ++index) {
            if (index > 0 && !reader.jumpToImage(index))
                break;
            m_sizes.push_back(reader.size());
        }
        if (m_sizes.empty() || m_sizes.front().isEmpty())
            return E_CANNOT_OPEN_IMAGE_FILE;
        m_path = file;
        m_dataSize = info.size();
        return S_OK;
    }

    HRESULT GetPictureCount(std::int32_t* count) override
    {
        if (!count)
            return E_POINTER;
        if (m_path.isEmpty())
            return E_UNEXPECTED;
        *count = std::int32_t(m_sizes.size());
        return S_OK;
    }

    HRESULT GetMainPictureSize(std::int32_t* width, std::int32_t* height) override
    {
        // Picture 0 exists whenever a file is open, since Open refuses an empty list, so the index
        // check cannot fail here.
        return GetPictureSize(0, width, height);
    }

    HRESULT GetPictureSize(std::int32_t index, std::int32_t* width, std::int32_t* height) override
    {
        if (!width || !height)
            return E_POINTER;
        if (m_path.isEmpty())
            return E_UNEXPECTED;
        if (index < 0 || std::size_t(index) >= m_sizes.size())
            return E_INVALIDARG;
        *width = m_sizes[std::size_t(index)].width();
        *height = m_sizes[std::size_t(index)].height();
        return S_OK;
    }

    HRESULT GetDataSize(std::int64_t* size) override
    {
        if (!size)
            return E_POINTER;
        if (m_path.isEmpty())
            return E_UNEXPECTED;
        *size = m_dataSize;
        return S_OK;
    }

    HRESULT GetMainPictureBits(std::int32_t* bits) override
    {
        if (!bits)
            return E_POINTER;
        if (m_path.isEmpty())
            return E_UNEXPECTED;
        *bits = m_bits;
        return S_OK;
    }

    HRESULT GetSaveFormat(std::int32_t* format) override
    {
        if (!format)
            return E_POINTER;
        if (m_path.isEmpty())
            return E_UNEXPECTED;
        // A file can be readable and still have no writer: for the kind "gif" SaveFormatOfFileKind
        // gives 0, so Open succeeds and this call answers E_NOTIMPL.
        if (m_saveFormat == 0)
            return E_NOTIMPL;
        *format = m_saveFormat;
        return S_OK;
    }

    HRESULT GetTextTag(std::int32_t tag, VARIANT* value) override
    {
        if (!value)
            return E_POINTER;
        // This releases what value held, so the caller must pass an initialised VARIANT. It also
        // leaves VT_EMPTY behind for each return before the text is stored.
        VariantClear(value);
        if (m_path.isEmpty())
            return E_UNEXPECTED;
        const QString text = ReadTextTag(m_path, tag);
        if (text.isNull())
            return S_OK;
        value->bstrVal = oleauto::AllocBstr(text);
        if (!value->bstrVal)
            return E_OUTOFMEMORY;
        // The type is set after the allocation has succeeded, so running out of memory leaves
        // value empty.
        value->vt = VT_BSTR;
        return S_OK;
    }

private:
    // Private, so that code outside cannot delete a reader or put one on the stack; its life goes
    // by its reference count.
    ~FileReader() override = default;

    QString m_path; // empty while no file is open
    std::vector<QSize> m_sizes;
    std::int64_t m_dataSize = 0;
    std::int32_t m_bits = 0;
    std::int32_t m_saveFormat = 0;
};

} // namespace

HRESULT CreateFileReader(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    auto* reader = new FileReader();
    const HRESULT hr = reader->QueryInterface(riid, ppv);
    // Gives up the reference held since creation: after a successful QueryInterface the caller's
    // own reference keeps the reader alive, after a failed one this call ends it.
    reader->Release();
    return hr;
}

} // namespace qyvImage::detail
