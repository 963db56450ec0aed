/*
 * Builds up to two engine images from one source: a turned and colour-corrected one and, when a
 * key applies, a keyed one. Process turns a copy of the source, then copies that turned image for
 * keying before either is corrected, so the key works on uncorrected colours and both images share
 * the same turn. One lookup table then serves both. Engine abilities are asked for as optional
 * interfaces, and a step whose interface is missing is skipped or done in a simpler way.
 */
#include "document/images/imageprocessing_p.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "document/images/documentimageslog.h"
#include "document/images/keybackingcolour.h"
#include "imaging/processinginterfaces.h"
#include "oleauto/variant.h"

namespace imageprocessing {
namespace {

using qyvImage::IImage;

constexpr double kTenthsPerTurn = 3600.0;
constexpr std::int32_t kDegreesPerTurn = 360;
constexpr std::int32_t kGreenHue = 120;
constexpr std::int32_t kBlueHue = 240;

// The interface iid of an object; none when the object lacks it; any other failure raised.
template <class Interface>
ComPtr<Interface> QueryOptional(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> result;
    const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return nullptr;
    if (FAILED(hr))
        ThrowComError(hr);
    return result;
}

// A new engine image holding a copy of source; none when the engine gives no image or
// refuses the source.
ComPtr<IImage> NewImageOf(IImage* source)
{
    ComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    // Success without an object is treated like a missing interface: no image, but no error raised
    // either. Other failures are thrown.
    if (hr == E_NOINTERFACE || (SUCCEEDED(hr) && !object))
        return nullptr;
    if (FAILED(hr))
        ThrowComError(hr);
    // Puts the object into the running state before its image interface is used.
    hr = OleRun(object.Get());
    if (FAILED(hr))
        ThrowComError(hr);
    ComPtr<IImage> image = QueryOptional<IImage>(object.Get(), qyvImage::IID_IImage);
    if (!image)
        return nullptr;
    hr = image->Copy(source);
    if (FAILED(hr)) {
        qCWarning(lcDocumentImages, "The engine refused an image's source bitmap (0x%08x)", unsigned(hr));
        return nullptr;
    }
    return image;
}

// A profile key applies whatever the key colour is; the simple key needs a colour other than 0.
bool ByProfile(const ImageChromaKey& chromaKey)
{
    return chromaKey.kind == ImageChromaKey::kEngineProfile;
}

// Turns the image in place. The rotation is in tenths of a degree and the engine takes a fraction
// of a full turn, so 900 becomes 0.25. A failure is logged and returned as false, which makes
// Process give no images at all.
bool Turn(IImage* image, std::int32_t rotation, const ImageChromaKey& chromaKey)
{
    const float turn = float(rotation / kTenthsPerTurn);
    HRESULT hr = S_OK;
    if (const auto rotate = QueryOptional<qyvImage::IImageRotate>(image, qyvImage::IID_IImageRotate)) {
        // Corners uncovered by the turn take the backing colour, so that keying removes them.
        const std::uint32_t fill = KeyBackingColour(chromaKey);
        // The colour goes in byte by byte from the lowest: 0x112233 is passed as 0x33, 0x22, 0x11.
        hr = rotate->RotateFilled(turn, 0, std::uint8_t(fill & 0xFF), std::uint8_t(fill >> 8 & 0xFF),
                                  std::uint8_t(fill >> 16 & 0xFF));
    } else {
        hr = image->Rotate(turn);
    }
    if (FAILED(hr))
        qCWarning(lcDocumentImages, "The engine could not turn an image (0x%08x)", unsigned(hr));
    return SUCCEEDED(hr);
}

// Keys the image in place by the named profile. An engine without the profile keyer counts as
// success, so the keyed image then stays a plain copy of the turned one.
bool KeyByProfile(IImage* image, const ImageChromaKey& chromaKey, std::int32_t rotation)
{
    const auto key = QueryOptional<qyvImage::IProfileKey>(image, qyvImage::IID_IProfileKey);
    if (!key)
        return true;
    HRESULT hr = key->KeyByProfile(chromaKey.profile.c_str());
    if (SUCCEEDED(hr) && (!chromaKey.opaque.isEmpty() || !chromaKey.garbage.isEmpty())) {
        if (const auto regions = QueryOptional<qyvImage::IProfileKeyRegions>(key.Get(), qyvImage::IID_IProfileKeyRegions)) {
            // The regions take the turn less one whole turn, the same angle on the circle: 900
            // gives 0.25 - 1 = -0.75. No rotation is passed as 0, not as -1.
            const float turn = rotation != 0 ? float(rotation / kTenthsPerTurn - 1.0) : 0.0f;
            hr = regions->SetRegions(AppendRegionsText(chromaKey.opaque).c_str(),
                                     AppendRegionsText(chromaKey.garbage).c_str(), turn);
        }
    }
    // One check covers both calls, since hr holds the result of whichever ran last.
    if (FAILED(hr))
        qCWarning(lcDocumentImages, "The keyer could not key an image by its profile (0x%08x)", unsigned(hr));
    return SUCCEEDED(hr);
}

bool KeySimply(IImage* image, const ImageChromaKey& chromaKey)
{
    const SimpleKeyParameters key = SimpleKeyOf(chromaKey);
    const HRESULT hr = image->SetSimpleKey(key.hue, key.hueRange, key.hueSoftness, key.first, key.second);
    if (FAILED(hr))
        qCWarning(lcDocumentImages, "The engine could not key an image by colour (0x%08x)", unsigned(hr));
    return SUCCEEDED(hr);
}

// Gives the variant back when the correction is done.
class OwnedVariant {
public:
    OwnedVariant() { VariantInit(&m_value); }
    ~OwnedVariant() { VariantClear(&m_value); }
    // Not copyable, since two owners would each clear the same contents.
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
    VARIANT* get() { return &m_value; }

private:
    VARIANT m_value;
};

// Corrects one image in place. Failures are thrown here, while a failed turn or key is logged and
// ends in no images. Without the lookup-table interface the saturation is still applied.
void Correct(IImage* image, const VARIANT& table, const CColorCorrection& correction)
{
    if (const auto lut = QueryOptional<qyvImage::ILookupTable>(image, qyvImage::IID_ILookupTable)) {
        const HRESULT hr = lut->ApplyLut(table);
        if (FAILED(hr))
            ThrowComError(hr);
    }
    if (correction.Saturation == 0)
        return;
    if (const auto saturation = QueryOptional<qyvImage::IImageSaturation>(image, qyvImage::IID_IImageSaturation)) {
        // The stored factor is the change (0 keeps the colours, -0.4 to 0.8); the engine
        // scales the colours by what it is given, 1 keeping them.
        const HRESULT hr =
            saturation->SetSaturation(float(1.0 + CColorCorrection::SaturationFactor(correction.Saturation)));
        if (FAILED(hr))
            ThrowComError(hr);
    }
}

} // namespace

// A key that is on counts as a change even when its kind and colour lead Process to make no keyed
// image.
bool ChangesNothing(const CColorCorrection& correction, const ImageChromaKey& chromaKey, std::int32_t rotation)
{
    return correction == CColorCorrection() && !chromaKey.isOn && rotation == 0;
}

SimpleKeyParameters SimpleKeyOf(const ImageChromaKey& chromaKey)
{
    // The hue of the key colour on the circle; -1 (no colour) keys nothing. The remainders
    // keep the sign of what they divide.
    std::int32_t hue = -1;
    if (chromaKey.keyColor == 1)
        hue = chromaKey.keyHueOffset + kGreenHue;
    else if (chromaKey.keyColor == 2)
        hue = chromaKey.keyHueOffset + kBlueHue;
    // Degrees become a fraction of the circle: green with an offset of 10 gives 130 / 360, about
    // 0.361, and blue with an offset of 130 gives 370, which wraps to 10, about 0.028. A range
    // angle of exactly 360 becomes 0.
    const auto fraction = [](std::int32_t degrees) { return float(degrees % kDegreesPerTurn) / float(kDegreesPerTurn); };
    return {fraction(hue), fraction(chromaKey.angleA), fraction(chromaKey.angleB), chromaKey.thresholdA,
            chromaKey.thresholdB};
}

std::optional<ProcessedImages> Process(IImage* source, const CColorCorrection& correction,
                                       const ImageChromaKey& chromaKey, std::int32_t rotation)
{
    ProcessedImages made;
    made.corrected = NewImageOf(source);
    if (!made.corrected)
        return std::nullopt;
    // Turning comes before the copy for the key, so the turn is done once and its filled corners
    // are there to be keyed.
    if (rotation != 0 && !Turn(made.corrected.Get(), rotation, chromaKey))
        return std::nullopt;
    if (chromaKey.isOn && (ByProfile(chromaKey) || chromaKey.keyColor != 0)) {
        made.keyed = NewImageOf(made.corrected.Get());
        if (!made.keyed)
            return std::nullopt;
        const bool keyed = ByProfile(chromaKey) ? KeyByProfile(made.keyed.Get(), chromaKey, rotation)
                                                : KeySimply(made.keyed.Get(), chromaKey);
        // A failed key also drops the corrected image, so a caller never gets one without the
        // other it asked for.
        if (!keyed)
            return std::nullopt;
    }
    if (correction != CColorCorrection()) {
        // Lives until both images are corrected, then frees the table, also when Correct throws.
        OwnedVariant table;
        correction.MakeLut(table.get());
        Correct(made.corrected.Get(), *table.get(), correction);
        if (made.keyed)
            Correct(made.keyed.Get(), *table.get(), correction);
    }
    return made;
}

} // namespace imageprocessing
