#include "designengine/parseitems.h"

#include "com/classregistry.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/placements.h"
#include "storage/comptr.h"

#include <new>
#include <vector>

namespace designEngine {
namespace {

class CParseItem final : public MultiInterfaceObject<IImageParseItem> {
public:
    CParseItem(IImageParseItem* parent, IUnknown* object, const qyvImage::TQyvFrame& frame,
               const qyvImage::TQyvFrame& deviceFrame)
        : m_parent(parent)
        , m_object(object)
        , m_frame(frame)
        , m_deviceFrame(deviceFrame)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, this}, {IID_IImageParseItem, this}}, riid, ppv);
    }

    HRESULT GetParent(IImageParseItem** parent) override { return HandOutHeldOrNone(m_parent.Get(), parent); }
    HRESULT GetObject(IUnknown** object) override { return HandOutHeldOrNone(m_object.Get(), object); }
    HRESULT GetFrame(qyvImage::TQyvFrame* frame) override { return Copy(m_frame, frame); }
    HRESULT GetDeviceFrame(qyvImage::TQyvFrame* frame) override { return Copy(m_deviceFrame, frame); }

private:
    ~CParseItem() override = default;

    static HRESULT Copy(const qyvImage::TQyvFrame& held, qyvImage::TQyvFrame* out)
    {
        if (!out)
            return E_POINTER;
        *out = held;
        return S_OK;
    }

    ComPtr<IImageParseItem> m_parent;
    ComPtr<IUnknown> m_object;
    qyvImage::TQyvFrame m_frame;
    qyvImage::TQyvFrame m_deviceFrame;
};

// Serves as a placement list too: a layout hands its placements over as a parse hands its
// items, and the list is read back the same way.
class CItemCollection final : public MultiInterfaceObject<IImageItemCollection, IPlacementList> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, static_cast<IImageItemCollection*>(this)},
                              {IID_IImageItemCollection, static_cast<IImageItemCollection*>(this)},
                              {IID_IPlacementList, static_cast<IPlacementList*>(this)}},
                             riid, ppv);
    }

    HRESULT GetCount(std::int32_t* count) override
    {
        if (!count)
            return E_POINTER;
        *count = std::int32_t(m_items.size());
        return S_OK;
    }

    HRESULT GetItem(const VARIANT& index, IUnknown** item) override
    {
        if (!item)
            return E_POINTER;
        *item = nullptr;
        const std::size_t at = IndexOf(index);
        if (at >= m_items.size())
            return E_INVALIDARG;
        *item = m_items[at].Get();
        (*item)->AddRef();
        return S_OK;
    }

    HRESULT RemoveItem(const VARIANT& index) override
    {
        const std::size_t at = IndexOf(index);
        if (at >= m_items.size())
            return E_INVALIDARG;
        m_items.erase(m_items.begin() + std::ptrdiff_t(at));
        return S_OK;
    }

    HRESULT AddItem(IImageParseItem* item) override
    {
        if (!item)
            return E_POINTER;
        m_items.emplace_back(item);
        return S_OK;
    }

private:
    ~CItemCollection() override = default;

    // Past the end for a VARIANT that is no index.
    std::size_t IndexOf(const VARIANT& index) const
    {
        if (index.vt == VT_I2 && index.iVal >= 0)
            return std::size_t(index.iVal);
        if (index.vt == VT_I4 && index.lVal >= 0)
            return std::size_t(index.lVal);
        return m_items.size();
    }

    std::vector<ComPtr<IImageParseItem>> m_items;
};

} // namespace

HRESULT CreateItemCollection(REFIID riid, void** ppv)
{
    return CreateObject<CItemCollection>(riid, ppv);
}

} // namespace designEngine

qyvImage::TQyvFrame FrameOnDevice(const qyvImage::FrameMapping& mapping, const qyvImage::TQyvFrame& frame)
{
    return qyvImage::TQyvFrame{qyvImage::kUnitPixels,
                               mapping.deviceCentre.first + (frame.x - mapping.sourceOrigin.first) / mapping.scale.first,
                               mapping.deviceCentre.second + (frame.y - mapping.sourceOrigin.second) / mapping.scale.second,
                               frame.width / mapping.scale.first, frame.height / mapping.scale.second, frame.rotation};
}

HRESULT CreateParseItem(IImageParseItem* parent, IUnknown* object, const qyvImage::TQyvFrame& frame,
                        const qyvImage::TQyvFrame& deviceFrame, IImageParseItem** item)
{
    if (!item)
        return E_POINTER;
    *item = new (std::nothrow) designEngine::CParseItem(parent, object, frame, deviceFrame);
    return *item ? S_OK : E_OUTOFMEMORY;
}
