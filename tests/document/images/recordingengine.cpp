#include "recordingengine.h"

#include "com/classregistry.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "imaging/engine.h"


namespace recordingengine {
namespace {

using namespace qyvImage;

class FakeImage final : public MultiInterfaceObject<IImage, IImageRotate, ILookupTable, IImageSaturation, IProfileKey,
                                                   IProfileKeyRegions> {
public:
    FakeImage(std::string name, int width, int height)
        : m_name(std::move(name))
        , m_width(width)
        , m_height(height)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        const std::set<std::string>& missing = TheScript().missing;
        IUnknown* identity = static_cast<IImage*>(this);
        const auto offered = [&](const char* name, IUnknown* pointer) {
            return missing.count(name) ? nullptr : pointer;
        };
        IUnknown* rotate = offered("rotate", static_cast<IImageRotate*>(this));
        IUnknown* lut = offered("lut", static_cast<ILookupTable*>(this));
        IUnknown* saturation = offered("saturation", static_cast<IImageSaturation*>(this));
        IUnknown* profile = offered("profile", static_cast<IProfileKey*>(this));
        IUnknown* regions = offered("regions", static_cast<IProfileKeyRegions*>(this));
        const IID none = {};
        return FindInterface({{IID_IUnknown, identity},
                              {IID_IImage, identity},
                              {rotate ? IID_IImageRotate : none, rotate},
                              {lut ? IID_ILookupTable : none, lut},
                              {saturation ? IID_IImageSaturation : none, saturation},
                              {profile ? IID_IProfileKey : none, profile},
                              {regions ? IID_IProfileKeyRegions : none, regions}},
                             riid, ppv);
    }

    const std::string& Name() const { return m_name; }

    HRESULT Initialise(std::int32_t) override { return Record("Initialise"); }
    HRESULT GetWidth(std::int32_t* width) override
    {
        *width = m_width;
        return S_OK;
    }
    HRESULT GetHeight(std::int32_t* height) override
    {
        *height = m_height;
        return S_OK;
    }
    HRESULT GetBitDepth(std::int32_t* bits) override
    {
        *bits = 24;
        return S_OK;
    }
    HRESULT HasAlpha(VARIANT_BOOL* alpha) override
    {
        *alpha = VARIANT_FALSE;
        return S_OK;
    }
    HRESULT Copy(IImage* source) override
    {
        const auto* image = dynamic_cast<const FakeImage*>(source);
        if (!image)
            return E_INVALIDARG;
        m_name = image->m_name + "+";
        m_width = image->m_width;
        m_height = image->m_height;
        return Record("Copy");
    }
    HRESULT ResizeDraft(std::int32_t, std::int32_t, std::int32_t) override { return Record("ResizeDraft"); }
    HRESULT Resize(std::int32_t, std::int32_t, std::int32_t) override { return Record("Resize"); }
    HRESULT LoadFromFile(const char16_t*, std::int32_t) override { return Record("LoadFromFile"); }
    HRESULT SaveToFile(const char16_t*, std::int32_t, std::int32_t, std::int32_t) override { return Record("SaveToFile"); }
    HRESULT Process(IBitmapProcess*, std::int32_t) override { return Record("Process"); }
    HRESULT Rotate(float turn) override
    {
        TheScript().turn = turn;
        return Record("Rotate");
    }
    HRESULT SetSimpleKey(float hue, float hueRange, float hueSoftness, float minSaturation, float minValue) override
    {
        TheScript().simpleKey = {hue, hueRange, hueSoftness, minSaturation, minValue};
        return Record("SetSimpleKey");
    }
    HRESULT RotateFilled(float turn, std::int32_t, std::uint8_t red, std::uint8_t green, std::uint8_t blue) override
    {
        TheScript().turn = turn;
        TheScript().fill = {red, green, blue};
        return Record("RotateFilled");
    }
    HRESULT ApplyLut(const VARIANT&) override { return Record("ApplyLut"); }
    HRESULT SetSaturation(float) override { return Record("SetSaturation"); }
    HRESULT KeyByProfile(const char*) override { return Record("KeyByProfile"); }
    HRESULT SetRegions(const char*, const char*, float) override { return Record("SetRegions"); }

private:
    ~FakeImage() override = default;

    HRESULT Record(const std::string& operation)
    {
        TheScript().calls.push_back(m_name + "." + operation);
        return TheScript().failing.count(operation) ? E_FAIL : S_OK;
    }

    std::string m_name;
    int m_width;
    int m_height;
};

HRESULT CreateFakeImage(REFIID riid, void** ppv)
{
    const Script& script = TheScript();
    if (FAILED(script.creation))
        return script.creation;
    if (script.noObject) {
        *ppv = nullptr;
        return S_OK;
    }
    auto* image = new FakeImage("new", 0, 0);
    const HRESULT hr = image->QueryInterface(riid, ppv);
    image->Release();
    return hr;
}

} // namespace

Script& TheScript()
{
    static Script script;
    return script;
}

void InstallRecordingEngine()
{
    RegisterImagingEngine();
    TheScript() = Script();
    RegisterClassFactory(CLSID_Image, &CreateFakeImage);
}

void RestoreRealEngine()
{
    RegisterImagingEngine();
}

ComPtr<IImage> NewSource(const std::string& name, int width, int height)
{
    ComPtr<IImage> image;
    image.Attach(new FakeImage(name, width, height));
    return image;
}

std::string NameOf(IImage* image)
{
    const auto* fake = dynamic_cast<const FakeImage*>(image);
    return fake ? fake->Name() : std::string();
}

} // namespace recordingengine
