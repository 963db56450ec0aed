#pragma once

#include "com/connectionpoint.h"
#include "imaging/textinterfaces.h"

#include <map>

namespace qyvImage {

// The one connection point of an engine object that tells its listeners of its changes
// (IImageEvents). It is a member of its object and shares the object's reference count, so
// a listener holding the point keeps the object alive.
class ChangeEvents final : public IConnectionPoint {
public:
    explicit ChangeEvents(IUnknown& owner);
    ChangeEvents(const ChangeEvents&) = delete;
    ChangeEvents& operator=(const ChangeEvents&) = delete;
    ~ChangeEvents() override;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    std::uint32_t AddRef() override { return m_owner.AddRef(); }
    std::uint32_t Release() override { return m_owner.Release(); }

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;

    // The owner's IConnectionPointContainer::FindConnectionPoint: this point for
    // IID_IImageEvents, E_NOINTERFACE for any other.
    HRESULT Find(REFIID iid, IConnectionPoint** point);
    // Tells every sink connected now; a sink may unadvise itself or others meanwhile.
    void FireChange();

private:
    IUnknown& m_owner;
    std::map<DWORD, IImageEvents*> m_sinks;
    DWORD m_lastCookie = 0;
};

} // namespace qyvImage
