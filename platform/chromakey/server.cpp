#include "chromakey/server.h"

#include "chromakey/profile.h"
#include "com/classregistry.h"
#include "storage/comobject.h"

#include <optional>

namespace chromakey {
namespace {

class ChromaKeyServer final : public storage::ComObject<IChromaKeyServer, IID_IChromaKeyServer> {
public:
    HRESULT LoadProfile(const char* profile) override
    {
        if (!profile)
            return E_POINTER;
        m_profile = ReadKeyProfile(profile);
        return m_profile ? S_OK : E_INVALIDARG;
    }

    HRESULT GetBackingColour(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) override
    {
        if (!red || !green || !blue)
            return E_POINTER;
        if (!m_profile)
            return E_UNEXPECTED;
        *red = m_profile->red;
        *green = m_profile->green;
        *blue = m_profile->blue;
        return S_OK;
    }

private:
    ~ChromaKeyServer() override = default;

    std::optional<KeyProfile> m_profile;
};

HRESULT CreateChromaKeyServer(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    auto* server = new ChromaKeyServer;
    const HRESULT hr = server->QueryInterface(riid, ppv);
    server->Release();
    return hr;
}

} // namespace

void RegisterChromaKeyServer()
{
    RegisterClassFactory(CLSID_ChromaKeyServer, &CreateChromaKeyServer);
}

} // namespace chromakey
