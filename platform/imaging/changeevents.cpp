/*
 * Keeps a change listener table keyed by cookie and calls the listeners when the owner reports a
 * change. Advise stores a sink with one reference, which Unadvise or the destructor gives up,
 * while the point's own references are counted on the owner.
 */
#include "imaging/changeevents.h"

#include "com/interfacetable.h"

#include <vector>

namespace qyvImage {

ChangeEvents::ChangeEvents(IUnknown& owner)
    : m_owner(owner)
{
}

ChangeEvents::~ChangeEvents()
{
    for (auto& [cookie, sink] : m_sinks)
        sink->Release();
}

HRESULT ChangeEvents::QueryInterface(REFIID riid, void** ppv)
{
    return FindInterface({{IID_IUnknown, this}, {IID_IConnectionPoint, this}}, riid, ppv);
}

HRESULT ChangeEvents::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = IID_IImageEvents;
    return S_OK;
}

HRESULT ChangeEvents::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    void* events = nullptr;
    // The reference this query returns is the one the table keeps, so no further AddRef follows.
    const HRESULT hr = sink->QueryInterface(IID_IImageEvents, &events);
    if (FAILED(hr))
        return hr;
    *cookie = ++m_lastCookie;
    m_sinks.emplace(*cookie, static_cast<IImageEvents*>(events));
    return S_OK;
}

HRESULT ChangeEvents::Unadvise(DWORD cookie)
{
    const auto found = m_sinks.find(cookie);
    if (found == m_sinks.end())
        return E_INVALIDARG;
    IImageEvents* sink = found->second;
    // The entry goes first because Release may run listener code that calls back into this table.
    m_sinks.erase(found);
    sink->Release();
    return S_OK;
}

HRESULT ChangeEvents::Find(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    if (iid != IID_IImageEvents) {
        *point = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    *point = this;
    return S_OK;
}

void ChangeEvents::FireChange()
{
    // Calls run over a referenced copy, since a sink may change the map from OnChange. One
    // unadvised midway is still called this round.
    std::vector<IImageEvents*> sinks;
    for (auto& [cookie, sink] : m_sinks) {
        sink->AddRef();
        sinks.push_back(sink);
    }
    for (IImageEvents* sink : sinks) {
        sink->OnChange();
        sink->Release();
    }
}

} // namespace qyvImage
