#include "designengine/designelement.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "oleauto/bstr.h"

#include <new>

namespace designEngine {
namespace {

// A snapshot of the names: changing the element's properties afterwards does not change
// what an enumerator already made gives.
class CPropertyNameEnum final : public MultiInterfaceObject<IEnumPropertyNames> {
public:
    explicit CPropertyNameEnum(QStringList names)
        : m_names(std::move(names))
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, this}, {IID_IEnumPropertyNames, this}}, riid, ppv);
    }

    HRESULT Next(std::uint32_t wanted, BSTR* name, std::uint32_t* fetched) override
    {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        if (fetched)
            *fetched = 0;
        if (wanted != 1)
            return E_INVALIDARG;
        if (m_next >= m_names.size())
            return S_FALSE;
        *name = oleauto::AllocBstr(m_names.at(m_next));
        if (!*name)
            return E_OUTOFMEMORY;
        ++m_next;
        if (fetched)
            *fetched = 1;
        return S_OK;
    }

private:
    ~CPropertyNameEnum() override = default;

    QStringList m_names;
    qsizetype m_next = 0;
};

} // namespace
} // namespace designEngine

HRESULT CreatePropertyNameEnum(const QStringList& names, IEnumPropertyNames** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = new (std::nothrow) designEngine::CPropertyNameEnum(names);
    return *enumerator ? S_OK : E_OUTOFMEMORY;
}
