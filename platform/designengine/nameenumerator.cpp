/*
 * Hands out a list of names one by one as BSTRs, through two enumerator interfaces on one object.
 * CreateNameEnumerator builds the object around its own list and passes it to HandOut for the
 * interface asked for. The object has a single position, shared by both interfaces, and it only
 * moves forward.
 */
#include "designengine/nameenumerator_p.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/designelement.h"
#include "designengine/handout_p.h"
#include "designengine/textelements.h"
#include "oleauto/bstr.h"

#include <new>

namespace designEngine {
namespace {

// A snapshot of the names: changing what they came from afterwards does not change what an
// enumerator already made gives. Property names and label names are listed alike.
class NameEnumerator final : public MultiInterfaceObject<IEnumPropertyNames, IEnumLabelNames> {
public:
    explicit NameEnumerator(QStringList names)
        : m_names(std::move(names))
    {
    }

    // Both bases contain an IUnknown, so IID_IUnknown is tied to one of them; callers then get the
    // same identity pointer from either interface.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, static_cast<IEnumPropertyNames*>(this)},
                              {IID_IEnumPropertyNames, static_cast<IEnumPropertyNames*>(this)},
                              {IID_IEnumLabelNames, static_cast<IEnumLabelNames*>(this)}},
                             riid, ppv);
    }

    HRESULT Next(std::uint32_t wanted, BSTR* name, std::uint32_t* fetched) override
    {
        if (!name)
            return E_POINTER;
        // Only one name per call is served. For the names A and B, three calls give A, B, and then
        // null with a count of 0 and S_FALSE.
        if (wanted != 1)
            return E_INVALIDARG;
        *name = nullptr;
        const bool more = m_next < m_names.size();
        if (fetched)
            *fetched = more ? 1 : 0;
        if (!more)
            return S_FALSE;
        *name = oleauto::AllocBstr(m_names[m_next]);
        if (!*name)
            return E_OUTOFMEMORY;
        // Advances only after the BSTR exists, so a call that ran out of memory can be repeated
        // for the same name.
        ++m_next;
        return S_OK;
    }

private:
    ~NameEnumerator() override = default;

    QStringList m_names;
    qsizetype m_next = 0;
};

} // namespace

HRESULT CreateNameEnumerator(const QStringList& names, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    auto* enumerator = new (std::nothrow) NameEnumerator(names);
    if (!enumerator)
        return E_OUTOFMEMORY;
    return HandOut(enumerator, riid, ppv);
}

} // namespace designEngine
