/*
 * Implements the picture object behind a family of imaging interfaces. One object holds a Picture,
 * the transparency kept beside it, the state for profile keying and a progress sink. Edits such as
 * inverting or sharpening go through Transform, which builds the new image first and swaps it in
 * only when that worked. Loads drop the present picture once their arguments pass, so it is gone
 * even if the load then fails. SetRegions depends on an earlier KeyByProfile, which stores the
 * unkeyed pixels and the profile. Calls that take another image reach into its members and so
 * accept only objects of this class.
 */
#include "imaging/imageobject_p.h"

#include "chromakey/keyer.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "icm/painterdc.h"
#include "imaging/barcodereading_p.h"
#include "imaging/bitmapinterfaces.h"
#include "imaging/fileinterfaces.h"
#include "oleauto/bstr.h"
#include "oleauto/safearray.h"
#include "oleauto/variant.h"
#include "storage/comptr.h"
#include "imaging/encoder_p.h"
#include "imaging/imagerender.h"
#include "imaging/processinginterfaces.h"
#include "imaging/lookuptable_p.h"
#include "imaging/maskinterfaces.h"
#include "imaging/masking_p.h"
#include "imaging/picture_p.h"
#include "imaging/pixellayout_p.h"
#include "imaging/rasterprocess_p.h"
#include "imaging/streambytes.h"
#include "imaging/transform_p.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace qyvImage::detail {
namespace {

QString PathText(const char16_t* path)
{
    // With no length given, fromUtf16 reads up to the terminating zero, so path must be neither
    // null nor unterminated; callers check for null.
    return QString::fromUtf16(path);
}

constexpr QRgb kWhite = 0xFFFFFFFF;

// A copy replaces what lies below: the colours as they stand, their alpha ignored.
QImage OpaqueColours(const QImage& pixels)
{
    if (pixels.format() == QImage::Format_RGB32)
        return pixels;
    // ARGB32 stores colours not multiplied by alpha, so forcing the alpha byte to 255 brings them
    // back at full strength: 0x40FF0000, a faint red, becomes 0xFFFF0000.
    QImage opaque = pixels.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    // RGB32 expects 0xFF in the alpha byte, which the loop has just written, so the words are
    // relabelled without another conversion.
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    return opaque;
}
// The largest saturation factor the engine takes.
constexpr float kMaxSaturation = 10.0f;

// The transparency kept beside the picture is either a colour or grey levels, not both: setting
// one clears the other, and copies take the pair from an object that keeps the same rule.
class ImageObject final : public MultiInterfaceObject<IBitmapPersist, ILookupTable, IImageProcessing, IImageRotate,
                                                     IImageMaskInfo, IImageMask, IImageCanvas, IProfileKey,
                                                     IProfileKeyRegions, IImageRender, IImageFileLoad, IImageProgress,
                                                     IImageBarcode, IImageColorSample, IImageMatte, IImageBitmap,
                                                     IImageResolution> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // Casting to IUnknown through different bases gives different addresses, while COM
        // compares IUnknown pointers to tell whether two interfaces belong to one object. The cast
        // therefore goes through one fixed base, whose address also answers for IImage and
        // IBitmapPersist.
        IUnknown* identity = static_cast<IBitmapPersist*>(this);
        return FindInterface({{IID_IUnknown, identity},
                              {IID_IImage, identity},
                              {IID_IBitmapPersist, identity},
                              {IID_ILookupTable, static_cast<ILookupTable*>(this)},
                              {IID_IImageProcessing, static_cast<IImageProcessing*>(this)},
                              {IID_IImageRotate, static_cast<IImageRotate*>(this)},
                              {IID_IImageMaskInfo, static_cast<IImageMaskInfo*>(this)},
                              {IID_IImageMask, static_cast<IImageMask*>(this)},
                              {IID_IImageCanvas, static_cast<IImageCanvas*>(this)},
                              {IID_IProfileKey, static_cast<IProfileKey*>(this)},
                              {IID_IProfileKeyRegions, static_cast<IProfileKeyRegions*>(this)},
                              {IID_IImageRender, static_cast<IImageRender*>(this)},
                              {IID_IImageFileLoad, static_cast<IImageFileLoad*>(this)},
                              {IID_IImageProgress, static_cast<IImageProgress*>(this)},
                              {IID_IImageBarcode, static_cast<IImageBarcode*>(this)},
                              {IID_IImageColorSample, static_cast<IImageColorSample*>(this)},
                              {IID_IImageMatte, static_cast<IImageMatte*>(this)},
                              {IID_IImageBitmap, static_cast<IImageBitmap*>(this)},
                              {IID_IImageResolution, static_cast<IImageResolution*>(this)}},
                             riid, ppv);
    }

    HRESULT Blit(QPainter* dc, const QRect& destination, const QRect& source, std::uint32_t operation) override
    {
        if (!dc)
            return E_POINTER;
        if (operation != kSrcCopy)
            return E_INVALIDARG;
        QImage pixels;
        const HRESULT hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        // An empty source stands for the whole picture. One that reaches outside is refused rather
        // than clipped, because QImage::copy would fill the part beyond the edge with zero pixels
        // and these would be drawn.
        if (!source.isEmpty()) {
            if (!pixels.rect().contains(source))
                return E_INVALIDARG;
            pixels = pixels.copy(source);
        }
        icm::DrawPixels(dc, destination, OpaqueColours(pixels));
        return S_OK;
    }

    HRESULT Initialise(std::int32_t option) override
    {
        if (option != 0)
            return E_INVALIDARG;
        m_picture = Picture();
        return S_OK;
    }

    HRESULT GetWidth(std::int32_t* width) override { return Answer(width, m_picture.Size().width()); }
    HRESULT GetHeight(std::int32_t* height) override { return Answer(height, m_picture.Size().height()); }
    HRESULT GetBitDepth(std::int32_t* bits) override { return Answer(bits, m_picture.Bits()); }

    HRESULT HasAlpha(VARIANT_BOOL* alpha) override
    {
        // Goes by the depth alone: a picture of alpha depth whose pixels are all opaque still
        // answers true, and a mask kept beside the picture does not count.
        return Answer(alpha, m_picture.Bits() == kBitsAlpha ? VARIANT_TRUE : VARIANT_FALSE);
    }

    HRESULT Copy(IImage* source) override
    {
        if (!source)
            return E_POINTER;
        // The copy reads private members of the source, so an IImage implemented by another class
        // is refused.
        const auto* image = dynamic_cast<const ImageObject*>(source);
        if (!image)
            return E_INVALIDARG;
        m_picture = image->m_picture;
        m_transparentColour = image->m_transparentColour;
        m_maskLevels = image->m_maskLevels;
        return S_OK;
    }

    HRESULT ResizeDraft(std::int32_t width, std::int32_t height, std::int32_t bits) override
    {
        if (width < 1 || height < 1 || !IsBitDepthArgument(bits))
            return E_INVALIDARG;
        // The resize is evaluated first, so that FollowedByMask compares the mask with the new
        // picture size.
        return FollowedByMask(m_picture.ResizeDraft(QSize(width, height), bits));
    }

    HRESULT Resize(std::int32_t width, std::int32_t height, std::int32_t bits) override
    {
        if (width < 1 || height < 1 || !IsBitDepthArgument(bits))
            return E_INVALIDARG;
        return FollowedByMask(m_picture.Resize(QSize(width, height), bits));
    }

    HRESULT LoadFromFile(const char16_t* path, std::int32_t bits) override
    {
        if (!path)
            return E_POINTER;
        // Checked before LoadFile, whose first step drops the present picture; a bad argument thus
        // leaves the picture alone.
        if (!IsBitDepthArgument(bits))
            return E_INVALIDARG;
        return LoadFile(path, [bits](const QByteArray& bytes, Picture* picture) {
            return Picture::Read(bytes, bits, picture);
        });
    }

    HRESULT LoadPictureOfSize(const char16_t* path, std::int32_t width, std::int32_t height,
                              std::int32_t bits) override
    {
        if (!path)
            return E_POINTER;
        if (width < 1 || height < 1 || !IsBitDepthArgument(bits))
            return E_INVALIDARG;
        return LoadFile(path, [=](const QByteArray& bytes, Picture* picture) {
            return Picture::ReadOfSize(bytes, QSize(width, height), bits, picture);
        });
    }

    HRESULT Advise(IBitmapEvents* sink, std::int32_t steps, std::intptr_t user) override
    {
        if (!sink)
            return E_POINTER;
        // The step count is also the value that reports completion, so 0 would make the start and
        // the end of a load look the same.
        if (steps < 1)
            return E_INVALIDARG;
        // There is room for one sink: a second Advise replaces the first together with its step
        // count and user value.
        m_progress = ComPtr<IBitmapEvents>(sink);
        m_progressSteps = steps;
        m_progressUser = user;
        return S_OK;
    }

    HRESULT Unadvise() override
    {
        m_progress.Reset();
        return S_OK;
    }

    HRESULT GetBarcodeText(BSTR* text) override
    {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        QImage pixels;
        const HRESULT hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        const QString found = FindBarcodeText(pixels);
        // A picture without a readable barcode is no failure: the call succeeds and the text stays
        // null.
        if (found.isEmpty())
            return S_OK;
        *text = oleauto::AllocBstr(found);
        // Some text was found by now, so a null string can only mean that its allocation failed.
        return *text ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT SaveToFile(const char16_t* path, std::int32_t format, std::int32_t bits, std::int32_t quality) override
    {
        if (!path)
            return E_POINTER;
        // The start is reported before encoding and the end only after the bytes are written, so
        // after a failed save the sink's last report is step 0.
        ReportProgress(0);
        QByteArray bytes;
        // Encoded completely in memory before the file is touched, so a format or depth that
        // cannot be encoded does not harm a file already at path.
        const HRESULT hr = Encode(m_picture, format, bits, quality, &bytes);
        if (FAILED(hr))
            return hr;
        if (const HRESULT saved = SaveBytesToFile(PathText(path), bytes); FAILED(saved))
            return saved;
        ReportProgress(m_progressSteps);
        return S_OK;
    }

    HRESULT Process(IBitmapProcess* process, std::int32_t mode) override
    {
        if (!process)
            return E_POINTER;
        if (mode != kProcessRasterLines)
            return E_INVALIDARG;
        QImage pixels;
        HRESULT hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        bool changed = false;
        hr = RunRasterProcess(process, &pixels, &changed);
        // A process that fails half-way leaves the picture as it was.
        if (SUCCEEDED(hr) && changed)
            m_picture.ReplacePixels(pixels);
        return hr;
    }

    HRESULT LoadFromStream(IStream* stream, std::int32_t bits) override
    {
        if (!stream)
            return E_POINTER;
        if (!IsBitDepthArgument(bits))
            return E_INVALIDARG;
        // Dropped before the stream is read, so a stream that fails half-way leaves no picture
        // instead of the previous one.
        m_picture = Picture();
        QByteArray bytes;
        const HRESULT hr = ReadToEnd(stream, &bytes);
        if (FAILED(hr))
            return hr;
        return Picture::Read(bytes, bits, &m_picture);
    }

    HRESULT LoadFromMemory(const void* data, std::size_t size, std::int32_t bits) override
    {
        // A null pointer is accepted together with size 0; it then reaches Picture::Read as an
        // empty byte array, which decides the result.
        if (!data && size > 0)
            return E_POINTER;
        if (!IsBitDepthArgument(bits))
            return E_INVALIDARG;
        m_picture = Picture();
        // QByteArray is given its length as an int here, so anything above 2,147,483,647 bytes
        // would change its value in the cast below.
        if (size > std::size_t(std::numeric_limits<int>::max()))
            return E_OUTOFMEMORY;
        return Picture::Read(QByteArray(static_cast<const char*>(data), int(size)), bits, &m_picture);
    }

    HRESULT SaveToStream(IStream* stream, std::int32_t format, std::int32_t bits, std::int32_t quality) override
    {
        if (!stream)
            return E_POINTER;
        QByteArray bytes;
        // The stream receives nothing until encoding has succeeded. Unlike SaveToFile, this path
        // sends no progress reports.
        const HRESULT hr = Encode(m_picture, format, bits, quality, &bytes);
        return FAILED(hr) ? hr : WriteAll(stream, bytes);
    }

    HRESULT ApplyLut(const VARIANT& table) override
    {
        Curves curves;
        // The whole table is read before any pixel is fetched, so an unusable table leaves the
        // picture unchanged.
        const HRESULT hr = ReadCurves(table, &curves);
        if (FAILED(hr))
            return hr;
        return Transform([&](const QImage& pixels) { return ApplyCurves(pixels, curves); });
    }

    HRESULT Rotate(float turn) override { return RotateFilled(turn, 0, 255, 255, 255); }

    HRESULT RotateFilled(float turn, std::int32_t option, std::uint8_t red, std::uint8_t green, std::uint8_t blue) override
    {
        // Infinities and NaN are refused up front, since the quarter-turn test below has no
        // meaning for them.
        if (option != 0 || !std::isfinite(turn))
            return E_INVALIDARG;
        const HRESULT hr =
            Transform([&](const QImage& pixels) { return TurnedPicture(pixels, turn, qRgb(red, green, blue)); });
        // An odd number of quarter turns exchanges the axes, so the horizontal and vertical
        // resolution must change places too. A turn of 0.25 gives 1 and -0.25 gives -1, whose
        // remainder is -1, so both count as odd. A turn of 0.5 gives 2, and 0.125 gives 0.5, which
        // is not whole; both leave the resolution alone.
        const double quarters = double(turn) * 4;
        if (SUCCEEDED(hr) && quarters == std::round(quarters) && std::llround(quarters) % 2 != 0)
            m_picture.TurnResolution();
        return hr;
    }

    HRESULT TakeBitmap(QImage* bitmap) override
    {
        if (!bitmap)
            return E_POINTER;
        if (bitmap->isNull())
            return E_INVALIDARG;
        // Converted before anything is changed, so when memory runs out the caller still has its
        // bitmap and this object its picture. After success the caller's bitmap is null.
        const QImage pixels = ToEngineLayout(*bitmap, 0);
        if (pixels.isNull())
            return E_OUTOFMEMORY;
        *bitmap = QImage();
        // Starting from a new Picture keeps the old resolution from being applied to the pixels
        // taken over.
        m_picture = Picture();
        m_picture.ReplacePixels(pixels);
        return S_OK;
    }

    HRESULT GetPixels(QImage* pixels) override
    {
        if (!pixels)
            return E_POINTER;
        return LosslessPixels(m_picture, pixels);
    }

    HRESULT SetResolution(std::int32_t dpiX, std::int32_t dpiY) override
    {
        if (dpiX < 1 || dpiY < 1)
            return E_INVALIDARG;
        // A resolution belongs to a loaded picture, so an empty object answers with a state error,
        // distinct from the one for bad numbers.
        if (m_picture.IsEmpty())
            return E_UNEXPECTED;
        m_picture.SetResolution(QSize(dpiX, dpiY));
        return S_OK;
    }

    HRESULT SetSimpleKey(float hue, float hueRange, float hueSoftness, float minSaturation, float minValue) override
    {
        return Transform([&](const QImage& pixels) {
            return HueKeyedPicture(pixels, hue, hueRange, hueSoftness, minSaturation, minValue);
        });
    }

    HRESULT FlipVertical() override
    {
        // The flags of mirrored are horizontal, then vertical: (false, true) swaps top and bottom,
        // and (true, false) in FlipHorizontal swaps left and right.
        return Transform([](const QImage& pixels) { return pixels.mirrored(false, true); });
    }
    HRESULT FlipHorizontal() override
    {
        return Transform([](const QImage& pixels) { return pixels.mirrored(true, false); });
    }
    HRESULT Invert() override { return Transform(&InvertedPicture); }

    HRESULT Sharpen(std::int16_t kernel, std::int16_t strength) override
    {
        if ((kernel != 3 && kernel != 5 && kernel != 7) || strength < 0 || strength > kMaxSharpenStrength)
            return E_INVALIDARG;
        return Transform([&](const QImage& pixels) { return SharpenedPicture(pixels, kernel, strength); });
    }

    HRESULT AttachMask(IImage* mask) override
    {
        if (!mask)
            return E_POINTER;
        auto* image = dynamic_cast<ImageObject*>(mask);
        // The mask is matched to the picture pixel by pixel, hence the grey depth and the equal
        // size. The result becomes the picture's own pixels, whereas SetMaskImage keeps its levels
        // beside the picture and checks neither depth nor size.
        if (!image || image->m_picture.Bits() != kBitsGrey || image->m_picture.Size() != m_picture.Size())
            return E_INVALIDARG;
        QImage alpha;
        const HRESULT hr = image->m_picture.Pixels(&alpha);
        if (FAILED(hr))
            return hr;
        return Transform([&](const QImage& pixels) { return MaskedPicture(pixels, alpha); });
    }

    HRESULT SetSaturation(float factor) override
    {
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well; 0 and 10 themselves pass.
        if (!(factor >= 0.0f && factor <= kMaxSaturation))
            return E_INVALIDARG;
        return Transform([&](const QImage& pixels) { return SaturatedPicture(pixels, factor); });
    }

    HRESULT KeyByProfile(const char* profile) override
    {
        if (!profile)
            return E_POINTER;
        const std::optional<chromakey::KeyProfile> read = chromakey::ReadKeyProfile(profile);
        if (!read)
            return E_INVALIDARG;
        QImage unkeyed;
        const HRESULT hr = m_picture.Pixels(&unkeyed);
        if (FAILED(hr))
            return hr;
        // Stored only when both the profile and the pixels are at hand, so a call that fails
        // earlier leaves the previous pair intact for SetRegions. A second KeyByProfile starts
        // from the picture as it then stands, already keyed or not.
        m_unkeyed = unkeyed;
        m_profile = read;
        return Key("", "", 0.0);
    }

    HRESULT GetColorSample(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           VARIANT* sample) override
    {
        if (!sample)
            return E_POINTER;
        QImage pixels;
        const HRESULT hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        // The caller's right and bottom may lie a pixel past the picture: clipping is ours.
        const QRect wanted(QPoint(left, top), QPoint(right - 1, bottom - 1));
        // QRect counts its bottom-right corner as inside, hence the subtraction above: left 2 and
        // right 5 mean columns 2, 3 and 4. In a picture 4 pixels wide the intersection leaves
        // columns 2 and 3.
        const QRect rect = wanted.intersected(pixels.rect());
        if (rect.isEmpty())
            return E_INVALIDARG;
        // Cropped before converting, so a small sample of a large picture converts few pixels.
        // From here on coordinates count from the corner of rect.
        const QImage rgb = pixels.copy(rect).convertToFormat(QImage::Format_RGB32);
        const auto colourAt = [&rgb](int x, int y) {
            const QRgb p = rgb.pixel(x, y);
            // Red goes into the lowest byte, the reverse of QRgb: red 1, green 2 and blue 3 give
            // 0x00030201.
            return std::int32_t(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
        };
        // Frees what the VARIANT held, so the caller must pass an initialised one. The failures
        // above return with its content untouched; a failed array creation below leaves it empty.
        VariantClear(sample);
        // A single pixel comes back as a plain number, also when clipping has cut a larger request
        // down to one pixel, so callers must look at vt.
        if (rect.width() == 1 && rect.height() == 1) {
            sample->vt = VT_I4;
            sample->lVal = colourAt(0, 0);
            return S_OK;
        }
        // The first dimension is x and the second y. A SAFEARRAY stores its first index as the
        // fastest moving one, which matches the row-by-row filling below: with a width of 3, pixel
        // (1, 2) is element 2 * 3 + 1 = 7.
        const SAFEARRAYBOUND bounds[2] = {{std::uint32_t(rect.width()), 0}, {std::uint32_t(rect.height()), 0}};
        SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
        if (!array)
            return E_OUTOFMEMORY;
        void* data = nullptr;
        SafeArrayAccessData(array, &data);
        auto* elements = static_cast<std::int32_t*>(data);
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x)
                elements[std::size_t(y) * std::size_t(rect.width()) + std::size_t(x)] = colourAt(x, y);
        }
        SafeArrayUnaccessData(array);
        // The VARIANT takes over the array here, after it is unlocked; the caller releases it with
        // VariantClear.
        sample->vt = VT_ARRAY | VT_I4;
        sample->parray = array;
        return S_OK;
    }

    HRESULT GetMatte(IImage** matte) override
    {
        if (!matte)
            return E_POINTER;
        *matte = nullptr;
        QImage pixels;
        HRESULT hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        // Pictures without alpha get 255 for each pixel in this conversion, so their matte is
        // uniformly white instead of an error.
        const QImage argb = pixels.convertToFormat(QImage::Format_ARGB32);
        QImage grey(argb.size(), QImage::Format_Grayscale8);
        if (grey.isNull() || argb.isNull())
            return E_OUTOFMEMORY;
        for (int y = 0; y < argb.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            std::uint8_t* to = grey.scanLine(y);
            for (int x = 0; x < argb.width(); ++x)
                to[x] = std::uint8_t(qAlpha(from[x]));
        }
        auto* image = new ImageObject;
        image->m_picture.ReplacePixels(ToEngineLayout(grey, 8));
        // A new object starts with one reference. QueryInterface adds the caller's and Release
        // gives up the first, so the object lives on with the caller or, if the query failed, is
        // destroyed here.
        hr = image->QueryInterface(IID_IImage, reinterpret_cast<void**>(matte));
        image->Release();
        return hr;
    }

    HRESULT SetRegions(const char* opaque, const char* garbage, float turn) override
    {
        if (!opaque || !garbage)
            return E_POINTER;
        // A stored profile shows that KeyByProfile has run and that unkeyed pixels exist.
        if (!m_profile)
            return E_UNEXPECTED;
        // Keying starts again from the unkeyed pixels, so new regions replace the earlier ones
        // instead of adding to them.
        return Key(opaque, garbage, turn);
    }

    HRESULT SetTransparentColour(std::int32_t colour) override
    {
        // Negative values are kept out because -1 marks the absence of a transparent colour.
        if (colour < 0)
            return E_INVALIDARG;
        m_transparentColour = colour;
        m_maskLevels = QImage();
        return S_OK;
    }

    HRESULT SetMaskImage(IImage* mask) override
    {
        if (!mask)
            return E_POINTER;
        auto* image = dynamic_cast<ImageObject*>(mask);
        if (!image || image->m_picture.IsEmpty())
            return E_INVALIDARG;
        QImage pixels;
        const HRESULT hr = image->m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        // The levels are worked out before either member changes, so a failure keeps the
        // transparency that was set before.
        const QImage levels = GreyLevels(pixels);
        if (levels.isNull())
            return E_OUTOFMEMORY;
        m_maskLevels = levels;
        // GetMaskKind looks at the colour first, so a colour left standing would hide the new mask
        // image.
        m_transparentColour = -1;
        return S_OK;
    }

    HRESULT ClearMask() override
    {
        m_transparentColour = -1;
        m_maskLevels = QImage();
        // Without alpha in its pixels the picture is finished once the two members are reset;
        // otherwise the pixels themselves carry transparency and must be rewritten.
        if (m_picture.Bits() != kBitsAlpha)
            return S_OK;
        return Transform(&Opaque);
    }

    HRESULT GetMaskKind(std::int32_t* kind) override
    {
        if (m_transparentColour >= 0)
            return Answer(kind, kMaskColour);
        // Alpha inside the pixels is reported as a mask image too, and GetMaskImage then derives
        // the levels from it.
        return Answer(kind, !m_maskLevels.isNull() || m_picture.Bits() == kBitsAlpha ? kMaskImage : kMaskNone);
    }

    HRESULT GetMaskColour(std::int32_t* colour) override { return Answer(colour, m_transparentColour); }

    HRESULT GetMaskImage(IImage** mask) override
    {
        if (!mask)
            return E_POINTER;
        *mask = nullptr;
        QImage levels = m_maskLevels;
        // Levels kept beside the picture take precedence; the alpha of the pixels is consulted
        // only when there are none.
        if (levels.isNull() && m_picture.Bits() == kBitsAlpha) {
            QImage pixels;
            const HRESULT hr = m_picture.Pixels(&pixels);
            if (FAILED(hr))
                return hr;
            levels = AlphaLevels(pixels);
            if (levels.isNull())
                return E_OUTOFMEMORY;
        }
        // Having no mask image is a success with a null pointer, so callers must test the pointer
        // as well as the result.
        if (levels.isNull())
            return S_OK;
        // The reference the new object starts with passes straight to the caller, so no
        // QueryInterface and Release pair is needed as in GetMatte.
        auto* image = new ImageObject;
        image->m_picture.ReplacePixels(levels);
        *mask = image;
        return S_OK;
    }

    HRESULT CreateBlank(std::int32_t width, std::int32_t height, std::int32_t bits) override
    {
        if (width < 1 || height < 1 || (bits != kBitsGrey && bits != kBitsColour && bits != kBitsAlpha))
            return E_INVALIDARG;
        const QImage blank = BlankPicture(QSize(width, height), bits);
        // Tested before any member changes, so the old picture and its mask survive a failed
        // allocation.
        if (blank.isNull())
            return E_OUTOFMEMORY;
        m_picture.ReplacePixels(blank);
        m_transparentColour = -1;
        m_maskLevels = QImage();
        return S_OK;
    }

    HRESULT FillRectangle(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t colour) override
    {
        // Unlike in CreateBlank, a width or height of 0 passes and hands FilledPicture an empty
        // rectangle; x and y may be negative.
        if (width < 0 || height < 0 || colour < 0)
            return E_INVALIDARG;
        return Transform([&](const QImage& pixels) {
            return FilledPicture(pixels, QRect(x, y, width, height), ColourOfColorRef(colour));
        });
    }

    HRESULT DrawImage(IImage* source, std::int32_t x, std::int32_t y) override
    {
        if (!source)
            return E_POINTER;
        auto* image = dynamic_cast<ImageObject*>(source);
        if (!image || image->m_picture.IsEmpty())
            return E_INVALIDARG;
        QImage over;
        const HRESULT hr = image->m_picture.Pixels(&over);
        if (FAILED(hr))
            return hr;
        // The transparency of the source decides here, not that of this object. Pixels and levels
        // are both taken before Transform replaces anything, so an image drawn onto itself is read
        // in its unchanged state.
        const QImage levels = OpacityLevels(over, image->m_maskLevels, image->m_transparentColour);
        return Transform([&](const QImage& pixels) { return DrawnOver(pixels, over, levels, QPoint(x, y)); });
    }

    HRESULT CopyRectangle(IImage* source, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) override
    {
        if (!source)
            return E_POINTER;
        auto* image = dynamic_cast<ImageObject*>(source);
        if (!image || width < 1 || height < 1)
            return E_INVALIDARG;
        const QRect rect(x, y, width, height);
        // The rectangle must lie wholly inside the source; a partial overlap is refused, not
        // clipped.
        if (!QRect(QPoint(0, 0), image->m_picture.Size()).contains(rect))
            return E_INVALIDARG;
        QImage pixels;
        const HRESULT hr = image->m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        // Everything needed from the source is copied out before m_picture is reset, because
        // source may be this very object.
        const QImage part = pixels.copy(rect);
        QImage levels;
        // A mask image is cropped like the pixels so that it still lines up with them. A
        // transparent colour has no place in the picture and is simply carried over further down.
        if (!image->m_maskLevels.isNull())
            levels = OpacityLevels(pixels, image->m_maskLevels, -1).copy(rect);
        // Null levels are normal when the source has no mask image; they mean a failed allocation
        // only when it has one.
        if (part.isNull() || (!image->m_maskLevels.isNull() && levels.isNull()))
            return E_OUTOFMEMORY;
        m_picture = Picture();
        m_picture.ReplacePixels(part);
        m_maskLevels = levels;
        m_transparentColour = image->m_transparentColour;
        return S_OK;
    }

private:
    // Private, so that an object cannot be made on the stack or deleted by its users; its life
    // ends through Release.
    ~ImageObject() override = default;

    // Reads the file's bytes and makes them the picture through read, reporting the start and
    // the end of the load to an armed progress sink; on any failure there is no picture.
    template <class Read>
    HRESULT LoadFile(const char16_t* path, Read read)
    {
        m_picture = Picture();
        QFile file(PathText(path));
        // A missing path and a folder both answer that the file cannot be found; a file that
        // exists but cannot be opened or read to its end gets the other error.
        if (!QFileInfo(file).isFile())
            return E_CANNOT_FIND_IMAGE_FILE;
        if (!file.open(QIODevice::ReadOnly))
            return E_CANNOT_OPEN_IMAGE_FILE;
        ReportProgress(0);
        const QByteArray bytes = file.readAll();
        // readAll returns whatever it got without signalling trouble, so the error state is what
        // tells a broken read from a complete one.
        if (file.error() != QFileDevice::NoError)
            return E_CANNOT_OPEN_IMAGE_FILE;
        const HRESULT hr = read(bytes, &m_picture);
        if (SUCCEEDED(hr))
            ReportProgress(m_progressSteps);
        return hr;
    }

    void ReportProgress(std::int32_t done)
    {
        // With 10 steps armed, a successful load calls the sink with (0, 10) and then (10, 10); no
        // steps in between are reported from here.
        if (m_progress)
            m_progress->OnProgress(done, m_progressSteps, m_progressUser);
    }

    // A mask image kept beside the picture is resized with it, so that it still covers it.
    HRESULT FollowedByMask(HRESULT resized)
    {
        // These cases need no work, and the result of the resize goes back to the caller as it
        // came.
        if (FAILED(resized) || m_maskLevels.isNull() || m_maskLevels.size() == m_picture.Size())
            return resized;
        // Smooth scaling may return a 32-bit image, so the levels are brought back to one byte per
        // pixel.
        const QImage levels = m_maskLevels.scaled(m_picture.Size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_Grayscale8);
        if (levels.isNull())
            return E_OUTOFMEMORY;
        m_maskLevels = levels;
        return resized;
    }

    // Replaces the pixels by what make gives for them; a null picture is out of memory.
    template <class Make>
    HRESULT Transform(Make make)
    {
        QImage pixels;
        const HRESULT hr = m_picture.Pixels(&pixels);
        if (FAILED(hr))
            return hr;
        // make runs right here and is not kept, which is why the callers' lambdas may capture
        // their arguments by reference.
        const QImage made = make(pixels);
        if (made.isNull())
            return E_OUTOFMEMORY;
        m_picture.ReplacePixels(made);
        return S_OK;
    }

    HRESULT Key(const char* opaque, const char* garbage, double turn)
    {
        // Works from m_unkeyed, not from the current pixels. The profile must be set, as an empty
        // optional may not be dereferenced: KeyByProfile fills it just before the call and
        // SetRegions checks it.
        const QImage keyed = chromakey::KeyPicture(m_unkeyed, *m_profile, opaque, garbage, turn);
        if (keyed.isNull())
            return E_OUTOFMEMORY;
        m_picture.ReplacePixels(keyed);
        return S_OK;
    }

    template <class T, class V>
    static HRESULT Answer(T* out, V value)
    {
        if (!out)
            return E_POINTER;
        *out = T(value);
        return S_OK;
    }

    Picture m_picture;
    // The transparency kept beside the picture: a colour (0x00BBGGRR, -1 none) or grey levels.
    std::int32_t m_transparentColour = -1;
    // Null when no mask image is kept.
    QImage m_maskLevels;
    // What the picture was before the profile key, so that regions can key it afresh.
    QImage m_unkeyed;
    // Empty until a profile has been read successfully; it is set together with m_unkeyed.
    std::optional<chromakey::KeyProfile> m_profile;
    // The sink load and save progress go to while armed.
    ComPtr<IBitmapEvents> m_progress;
    // At least 1, since Advise refuses less; reported both as the total and, at the end, as the
    // steps done.
    std::int32_t m_progressSteps = 1;
    // Passed back to the sink with each report and not interpreted here.
    std::intptr_t m_progressUser = 0;
};

} // namespace

HRESULT CreateImageObject(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    auto* image = new ImageObject;
    const HRESULT hr = image->QueryInterface(riid, ppv);
    // Gives up the creator's reference: if riid is not supported, nobody else holds one and the
    // object is destroyed before the error is returned.
    image->Release();
    return hr;
}

} // namespace qyvImage::detail
