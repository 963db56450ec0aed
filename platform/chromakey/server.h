#pragma once

#include "com/unknown.h"

#include <cstdint>

// The keying server: the object through which the program asks about a keying profile
// without keying a picture (the colour its backing has). Made by class id after
// RegisterChromaKeyServer.
namespace chromakey {

class IChromaKeyServer : public IUnknown {
public:
    // Makes the profile text (chromakey/profile.h, 8-bit, null-terminated) the server's;
    // E_INVALIDARG for a text it cannot read, which leaves no profile loaded.
    virtual HRESULT LoadProfile(const char* profile) = 0;
    // The backing colour of the loaded profile; E_UNEXPECTED while none is loaded.
    virtual HRESULT GetBackingColour(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) = 0;

protected:
    ~IChromaKeyServer() override = default;
};

constexpr CLSID CLSID_ChromaKeyServer = {0xF72E8A50, 0x0066, 0x44AA, {0xA6, 0xC4, 0x59, 0xF1, 0xE0, 0xDB, 0x88, 0x89}};
constexpr IID IID_IChromaKeyServer = {0xF72E8A52, 0x0066, 0x44AA, {0xA6, 0xC4, 0x59, 0xF1, 0xE0, 0xDB, 0x88, 0x90}};

// Makes CLSID_ChromaKeyServer known to CoCreateInstance; calling it again does no harm.
void RegisterChromaKeyServer();

} // namespace chromakey
