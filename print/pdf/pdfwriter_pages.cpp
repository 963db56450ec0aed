// The page, image and colour-space objects of the writer.

#include "print/pdf/pdfwriter.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "imaging/fileinterfaces.h"
#include "imaging/interfaces.h"
#include "print/pdf/pdflog.h"
#include "storage/comptr.h"

#include <QFile>
#include <QString>

namespace pdf {
namespace {

// The engine's reader for the file's header, or none when the engine offers no reader.
ComPtr<qyvImage::IImageFileReader> CreateFileReader()
{
    ComPtr<qyvImage::IImageFileReader> reader;
    const HRESULT hr = CreateRunningObject(qyvImage::CLSID_ImageFileReader, qyvImage::IID_IImageFileReader,
                                           reinterpret_cast<void**>(reader.ReleaseAndGetAddressOf()));
    // Only this code becomes an empty pointer, which AddJpegImage answers with a warning and an
    // empty ImageRef; other failures are raised.
    if (hr == E_NOINTERFACE)
        return {};
    ThrowIfComFailed(hr);
    return reader;
}

} // namespace

void Writer::AddPage(Page& page, std::uint32_t copies)
{
    // Reserved before the first content stream, so the tree's number is below every page's.
    if (m_pages == 0)
        m_pages = ReserveObject();
    // The content stream's number is needed in the page dictionary, which is filled before the
    // stream is written.
    const ObjectRef contents = ReserveObject();
    Dictionary dictionary("Page");
    dictionary["Parent"] = Reference{m_pages};
    dictionary["MediaBox"] = Array{0.0, 0.0, page.Width(), page.Height()};
    // Built from the image names the page holds at this moment, so its images have to be added and
    // named before AddPage is called.
    dictionary["Resources"] = BuildResources(page);
    dictionary["Contents"] = Reference{contents};
    WriteStream(Dictionary(), page, contents);
    // Copies share the content stream and its images: only the page objects repeat.
    for (std::uint32_t copy = 0; copy < copies; ++copy) {
        // With the tree as 1, the contents as 2 and a length known beforehand, three copies become
        // objects 3, 4 and 5 and the tree counts 3. Zero copies write the content stream but no
        // page.
        const ObjectRef number = ReserveObject();
        WriteObject(dictionary, number);
        m_pageObjects.push_back(number);
    }
}

Dictionary Writer::BuildResources(const Content& content) const
{
    Dictionary resources;
    resources["ProcSet"] = Array{Name{"PDF"}, Name{"Text"}, Name{"ImageB"}, Name{"ImageC"}, Name{"ImageI"}};
    if (!content.ImageNames().empty()) {
        Dictionary images;
        // The pairs run from object number to name; the dictionary turns them round, because the
        // page content calls an image by its name.
        for (const auto& [object, name] : content.ImageNames())
            images[name] = Reference{object};
        resources["XObject"] = std::move(images);
    }
    return resources;
}

ImageRef Writer::AddJpegImage(const std::string& path, ObjectRef softMask)
{
    const ComPtr<qyvImage::IImageFileReader> reader = CreateFileReader();
    if (!reader) {
        qCWarning(lcPdf, "The imaging engine has no file reader for %s", path.c_str());
        return {};
    }
    const QString file = QFile::decodeName(path.c_str());
    // The text has to stay in a named variable: utf16() points into it and is valid only while it
    // lives unchanged.
    const HRESULT opened = reader->Open(reinterpret_cast<const char16_t*>(file.utf16()));
    if (FAILED(opened)) {
        qCWarning(lcPdf, "The JPEG file %s cannot be opened (0x%08x)", path.c_str(), unsigned(opened));
        return {};
    }
    // Taken only once the file is open, so that a picture that cannot be read leaves no unused
    // entry in the offset table.
    const ObjectRef number = ReserveObject();
    std::int32_t bits = 0;
    ThrowIfComFailed(reader->GetMainPictureBits(&bits));
    std::int32_t width = 0;
    std::int32_t height = 0;
    ThrowIfComFailed(reader->GetMainPictureSize(&width, &height));

    // A depth of 8 bits counts as grey, 24 and 32 as colour; either way a component has 8 bits.
    const bool grey = bits < 24;
    Dictionary dictionary("XObject");
    dictionary["Subtype"] = Name{"Image"};
    dictionary["Width"] = width;
    dictionary["Height"] = height;
    dictionary["BitsPerComponent"] = std::int32_t(8);
    dictionary["Interpolate"] = true;
    dictionary["ColorSpace"] = Name{grey ? "DeviceGray" : "DeviceRGB"};
    // Grey pictures are only ever the soft masks of page pictures here.
    if (grey) {
        dictionary["S"] = Name{"Alpha"};
        // The reversed range reads a sample of 0 as 1.0 and 255 as 0.0, so black in the mask
        // picture is opaque and white is clear.
        dictionary["Decode"] = Array{std::int32_t(1), std::int32_t(0)};
    }
    if (softMask != 0)
        dictionary["SMask"] = Reference{softMask};
    // The JPEG bytes go in as they are and the reader decodes them. WriteStream would replace this
    // entry for a stream object that calls itself compressed.
    dictionary["Filter"] = Name{"DCTDecode"};
    FileStreamObject data(path);
    WriteStream(std::move(dictionary), data, number);
    return {number, width, height};
}

ObjectRef Writer::AddICCColorSpace(const std::uint8_t* bytes, std::int32_t count)
{
    const ObjectRef space = ReserveObject();
    // Both numbers are taken first, so that the array, written first, can refer to the profile
    // stream behind it: as objects 5 and 6, the array names 6 and the caller gets 5.
    const ObjectRef profile = ReserveObject();
    WriteObject(Array{Name{"ICCBased"}, Reference{profile}}, space);
    Dictionary dictionary;
    // Three components are declared whatever the bytes hold, so the caller must pass an RGB-like
    // profile; a grey or CMYK one would contradict this number.
    dictionary["N"] = std::int32_t(3);
    dictionary["Alternate"] = Name{"DeviceRGB"};
    IndirectStreamObject data(bytes, count);
    WriteStream(std::move(dictionary), data, profile);
    return space;
}

} // namespace pdf
