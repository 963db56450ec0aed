#pragma once

#include "com/classregistry.h"
#include "com/connectionpoint.h"
#include "com/multiinterfaceobject.h"
#include "designengine/designelement.h"
#include "designengine/effects_p.h"
#include "designengine/elementstate_p.h"
#include "designengine/handout_p.h"
#include "designengine/heldelement_p.h"
#include "designengine/nameenumerator_p.h"
#include "designengine/parseitems.h"
#include "designengine/placements.h"
#include "imaging/changeevents.h"
#include "oleauto/bstr.h"
#include "storage/comptr.h"

#include <QString>

#include <functional>

namespace designEngine {

// The part every element kind shares: the interfaces of an element, its common state and
// its change reports. A kind adds its content: how it is written, read back and drawn, and
// any interfaces of its own (Kind, answered by KindQuery).
template <class... Kind>
class ElementBase
    : public MultiInterfaceObject<IDesignElement, IElementIdentity, IElementData, IConnectionPointContainer, IEffectList,
                                  Kind...> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDesignElement)
            *ppv = static_cast<IDesignElement*>(this);
        else if (riid == IID_IElementIdentity)
            *ppv = static_cast<IElementIdentity*>(this);
        else if (riid == IID_IElementData)
            *ppv = static_cast<IElementData*>(this);
        else if (riid == IID_IConnectionPointContainer)
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else if (riid == IID_IEffectList)
            *ppv = static_cast<IEffectList*>(this);
        else if (!(*ppv = KindQuery(riid)))
            return E_NOINTERFACE;
        this->AddRef();
        return S_OK;
    }

    HRESULT GetIdentity(ElementIdentity* identity) override { return Answer(identity, m_state.identity); }
    HRESULT SetIdentity(const ElementIdentity& identity) override
    {
        return Change([&] { m_state.identity = identity; });
    }
    HRESULT GetExtent(PageExtent* extent) override { return Answer(extent, m_state.extent); }
    HRESULT SetExtent(const PageExtent& extent) override
    {
        return Change([&] { m_state.extent = extent; });
    }
    HRESULT GetFitMode(std::int32_t* mode) override { return Answer(mode, m_state.fitMode); }
    HRESULT PutFitMode(std::int32_t mode) override
    {
        if (mode < kFitStretch || mode > kFitCover)
            return E_INVALIDARG;
        return Change([&] { m_state.fitMode = mode; });
    }

    // A copy through the stored form: whatever an element writes is what a copy holds, so
    // a kind cannot forget a field in one path and keep it in the other.
    HRESULT Clone(IDesignElement** copy) override
    {
        if (!copy)
            return E_POINTER;
        *copy = nullptr;
        QByteArray data;
        HRESULT hr = SaveData(&data);
        if (FAILED(hr))
            return hr;
        ComPtr<IDesignElement> element;
        hr = CoCreateInstance(ClassId(), nullptr, CLSCTX_INPROC_SERVER, IID_IDesignElement,
                              reinterpret_cast<void**>(element.ReleaseAndGetAddressOf()));
        if (FAILED(hr))
            return hr;
        ComPtr<IElementData> target;
        hr = element->QueryInterface(IID_IElementData, reinterpret_cast<void**>(target.ReleaseAndGetAddressOf()));
        if (FAILED(hr))
            return hr;
        hr = target->LoadData(data);
        if (FAILED(hr))
            return hr;
        *copy = element.Detach();
        return S_OK;
    }

    HRESULT SetProperty(const char16_t* name, const VARIANT& value) override
    {
        if (!IsPropertyName(name) || !IsPropertyValue(value))
            return E_INVALIDARG;
        oleauto::Variant copy(value);
        return Change([&] { m_state.properties[QString::fromUtf16(name)] = std::move(copy); });
    }
    HRESULT GetProperty(const char16_t* name, VARIANT* value) override
    {
        if (!value)
            return E_POINTER;
        if (!IsPropertyName(name))
            return E_INVALIDARG;
        VariantInit(value);
        const auto found = m_state.properties.find(QString::fromUtf16(name));
        if (found == m_state.properties.end())
            return S_FALSE;
        return VariantCopy(value, found->second.ptr());
    }
    HRESULT RemoveProperty(const char16_t* name) override
    {
        if (!IsPropertyName(name))
            return E_INVALIDARG;
        const auto found = m_state.properties.find(QString::fromUtf16(name));
        if (found == m_state.properties.end())
            return S_FALSE;
        return Change([&] { m_state.properties.erase(found); });
    }
    HRESULT EnumPropertyNames(IEnumPropertyNames** names) override
    {
        if (!names)
            return E_POINTER;
        QStringList list;
        for (const auto& property : m_state.properties)
            list.append(property.first);
        return CreateNameEnumerator(list, IID_IEnumPropertyNames, reinterpret_cast<void**>(names));
    }

    // The element's own drawing, with its effects around it.
    HRESULT Draw(QPainter* painter, const QRectF& target) final
    {
        if (!painter)
            return E_POINTER;
        if (m_state.effects.empty())
            return DrawContent(painter, target);
        return DrawWithEffects(painter, target, m_state.extent, m_state.effects,
                               [this](QPainter* into, const QRectF& place) { return DrawContent(into, place); });
    }

    // The list keeps a copy of the effect, so that changing the effect afterwards never
    // changes the element behind its back.
    HRESULT AddEffect(IDesignEffect* effect) override
    {
        if (!effect)
            return E_POINTER;
        CLSID clsid{};
        QByteArray bytes;
        ComPtr<IDesignEffect> copy;
        if (FAILED(SaveHeldElement(effect, &clsid, &bytes))
            || FAILED(LoadHeldObject(clsid, bytes, IID_IDesignEffect, reinterpret_cast<void**>(copy.ReleaseAndGetAddressOf()))))
            return E_INVALIDARG;
        return Change([&] { m_state.effects.push_back(copy); });
    }
    HRESULT RemoveAllEffects() override
    {
        return Change([&] { m_state.effects.clear(); });
    }
    HRESULT GetEffectCount(std::int32_t* count) override { return Answer(count, std::int32_t(m_state.effects.size())); }
    HRESULT GetEffect(std::int32_t index, IDesignEffect** effect) override
    {
        if (!effect)
            return E_POINTER;
        *effect = nullptr;
        if (index < 0 || std::size_t(index) >= m_state.effects.size())
            return E_INVALIDARG;
        *effect = m_state.effects[std::size_t(index)].Get();
        (*effect)->AddRef();
        return S_OK;
    }

    HRESULT IsReadOnly(VARIANT_BOOL* readOnly) override
    {
        return Answer(readOnly, m_readOnly ? VARIANT_TRUE : VARIANT_FALSE);
    }

    HRESULT LayoutPlacements(IPlacementList* list, std::int32_t reserved, const qyvImage::FrameMapping& mapping,
                             const qyvImage::TQyvFrame& frame, const qyvImage::TQyvFrame& target,
                             std::int32_t flags) override
    {
        (void)target;
        (void)flags;
        if (!list)
            return E_POINTER;
        if (reserved != 0)
            return E_INVALIDARG;
        return PlaceItems(mapping, frame, [list](IImageParseItem* item) { return list->AddItem(item); });
    }

    HRESULT GetClassId(CLSID* clsid) override { return Answer(clsid, ClassId()); }
    HRESULT SaveData(QByteArray* data) override
    {
        if (!data)
            return E_POINTER;
        RecordWriter writer;
        HRESULT hr = m_state.Write(writer);
        if (SUCCEEDED(hr))
            hr = WriteContent(writer);
        if (FAILED(hr))
            return hr;
        *data = writer.Bytes();
        return S_OK;
    }
    HRESULT LoadData(const QByteArray& data) override
    {
        if (m_readOnly)
            return E_ACCESSDENIED;
        RecordReader reader(data);
        ElementState state;
        if (!state.Read(reader))
            return E_DESIGN_BAD_DATA;
        std::function<void()> commit = ReadContent(reader);
        if (!commit || reader.Failed() || !reader.AtEnd())
            return E_DESIGN_BAD_DATA;
        m_state = std::move(state);
        commit();
        m_events.FireChange();
        return S_OK;
    }

    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override { return m_events.Find(iid, point); }

    HRESULT Freeze() override
    {
        m_readOnly = true;
        for (const auto& effect : m_state.effects)
            FreezeHeldElement(effect.Get());
        return FreezeContent();
    }

protected:
    ElementBase()
        : m_events(*static_cast<IDesignElement*>(this))
    {
    }
    ~ElementBase() override = default;

    virtual CLSID ClassId() const = 0;
    // What the kind draws of itself (see IDesignElement::Draw).
    virtual HRESULT DrawContent(QPainter* painter, const QRectF& target) = 0;
    virtual void* KindQuery(REFIID) { return nullptr; }
    // The kind's data after the common state.
    virtual HRESULT WriteContent(RecordWriter& writer) = 0;
    // Reads the kind's data without touching the element; gives what takes it over, or an
    // empty function for bytes the kind cannot read.
    virtual std::function<void()> ReadContent(RecordReader& reader) = 0;
    // Freezes what the element holds, for kinds that hold elements.
    virtual HRESULT FreezeContent() { return S_OK; }
    // Hands add the element's own placement in frame; kinds that place elements add one for
    // each of them after it.
    virtual HRESULT PlaceItems(const qyvImage::FrameMapping& mapping, const qyvImage::TQyvFrame& frame,
                               const std::function<HRESULT(IImageParseItem*)>& add)
    {
        ComPtr<IImageParseItem> own;
        const HRESULT hr = CreateParseItem(nullptr, static_cast<IDesignElement*>(this), frame,
                                           FrameOnDevice(mapping, frame), own.ReleaseAndGetAddressOf());
        return FAILED(hr) ? hr : add(own.Get());
    }

    // Runs a change of the element and reports it once; a read-only element changes nothing.
    template <class Edit> HRESULT Change(Edit&& edit)
    {
        if (m_readOnly)
            return E_ACCESSDENIED;
        edit();
        m_events.FireChange();
        return S_OK;
    }
    // Runs a change that may refuse its arguments; reports it only when it was made.
    template <class Edit> HRESULT ChangeWhenDone(Edit&& edit)
    {
        if (m_readOnly)
            return E_ACCESSDENIED;
        const HRESULT hr = edit();
        if (SUCCEEDED(hr))
            m_events.FireChange();
        return hr;
    }
    void FireChange() { m_events.FireChange(); }
    bool ReadOnly() const { return m_readOnly; }

    template <class T, class V> static HRESULT Answer(T* out, const V& value)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

private:
    ElementState m_state;
    qyvImage::ChangeEvents m_events;
    bool m_readOnly = false;
};

} // namespace designEngine
