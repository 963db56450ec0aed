#pragma once

#include "com/unknown.h"

// Outgoing interfaces: an object that fires events offers one connection point per event
// interface; a listener advises its sink there and gets a cookie to unadvise it with.
class IConnectionPoint : public IUnknown {
public:
    // The event interface this point fires.
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    // Connects sink (asked for the event interface; E_NOINTERFACE when it lacks it) and puts
    // a non-zero cookie into *cookie.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    // E_INVALIDARG for a cookie that names no connection.
    virtual HRESULT Unadvise(DWORD cookie) = 0;

protected:
    ~IConnectionPoint() override = default;
};

class IConnectionPointContainer : public IUnknown {
public:
    // The connection point of the event interface iid; E_NOINTERFACE when there is none.
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() override = default;
};

constexpr IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
constexpr IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
