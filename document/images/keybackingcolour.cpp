#include "document/images/keybackingcolour.h"

#include "chromakey/server.h"
#include "com/classregistry.h"
#include "document/images/documentimageslog.h"
#include "storage/comptr.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

} // namespace

std::uint32_t KeyBackingColour(const ImageChromaKey& chromaKey)
{
    if (!chromaKey.isOn || chromaKey.kind != ImageChromaKey::kEngineProfile)
        return kWhite;
    ComPtr<chromakey::IChromaKeyServer> server;
    HRESULT hr = CoCreateInstance(chromakey::CLSID_ChromaKeyServer, nullptr, CLSCTX_ALL, chromakey::IID_IChromaKeyServer,
                                  reinterpret_cast<void**>(server.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr) && server)
        hr = server->LoadProfile(chromaKey.profile.c_str());
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    if (SUCCEEDED(hr) && server)
        hr = server->GetBackingColour(&red, &green, &blue);
    if (FAILED(hr) || !server) {
        qCWarning(lcDocumentImages, "No backing colour for a keyed image, filling white (0x%08x)", unsigned(hr));
        return kWhite;
    }
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}
