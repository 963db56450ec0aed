/*
 * Implements the page: an element that keeps other elements in an ordered list, each with a name,
 * a frame and a mapping record, and draws, places and stores them. Editing calls resolve a VARIANT
 * key to a list entry through WithChild and alter the list inside Change. Drawing and placing both
 * go through PlaceOnPage, which turns a child's frame into a box in page units, so the two agree
 * on where a child sits. The list order is at once the drawing order, the index used as a key and
 * the stored order.
 */
#include "designengine/designpage.h"

#include "com/sameobject.h"
#include "designengine/factories_p.h"
#include "designengine/elementbase_p.h"
#include "designengine/handout_p.h"
#include "designengine/heldelement_p.h"
#include "designengine/parseitems.h"
#include "imaging/icmdraw.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cstring>
#include <vector>

// The kind takes the first 4 bytes and the frame starts at byte 8; MappingKind and MappingFrame
// read from the same offsets. The empty braces zero the rest, so equal input gives equal records.
MappingRecord MakeMappingRecord(std::int32_t kind, const qyvImage::TQyvFrame& frame)
{
    MappingRecord record{};
    std::memcpy(record.data(), &kind, sizeof kind);
    const qyvImage::FrameBytes bytes = qyvImage::WriteFrame(frame);
    std::memcpy(record.data() + 8, bytes.data(), bytes.size());
    return record;
}

std::int32_t MappingKind(const MappingRecord& record)
{
    std::int32_t kind = 0;
    std::memcpy(&kind, record.data(), sizeof kind);
    return kind;
}

// Reads the frame's place in the record whatever the kind is; the kind has to be asked for
// separately with MappingKind.
qyvImage::TQyvFrame MappingFrame(const MappingRecord& record)
{
    return qyvImage::ReadFrame(record.data() + 8);
}

namespace designEngine {
namespace {

// The smallest stored child: class id, empty name, frame, mapping record, empty data.
constexpr std::size_t kChildMinimum = 16 + 4 + qyvImage::kFrameSize + kMappingRecordSize + 4;

// One entry of the page. The element is what GetChild returns, what keys are compared with and
// what is saved; the instance only takes over drawing and the parse. It is never written, so a
// page that has been loaded has no bound instances.
struct Child {
    ComPtr<IDesignElement> element;
    QString name;
    qyvImage::TQyvFrame frame;
    // Drawing and placing go by the frame and do not read this record.
    MappingRecord mapping{};
    // What draws in the element's place once a page's data is bound (BindInstance).
    ComPtr<IDesignElement> instance;

    IDesignElement* Drawn() const { return instance ? instance.Get() : element.Get(); }
};


class CDesignPage final : public ElementBase<IDesignPage, IImageParse, qyvImage::IColorManagedDraw> {
public:
    HRESULT AddChild(IDesignElement* element, const char16_t* name, const qyvImage::TQyvFrame& frame) override
    {
        if (!element)
            return E_POINTER;
        // A page holding itself would draw itself without end. The same element twice would make a
        // VT_UNKNOWN key ambiguous, as Find stops at the first match. The cast picks one of the
        // page's several interface bases.
        if (SameObject(element, static_cast<IDesignPage*>(this)) || Find(element) != m_children.end())
            return E_INVALIDARG;
        Child child{ComPtr<IDesignElement>(element), name ? QString::fromUtf16(name) : QString(), frame,
                    MakeMappingRecord(kMappingByFrame, frame), {}};
        return Change([&] { m_children.push_back(std::move(child)); });
    }

    HRESULT RemoveChild(const VARIANT& key) override
    {
        return WithChild(key, [&](auto child) { return Change([&] { m_children.erase(child); }); });
    }

    HRESULT ReplaceChild(const VARIANT& key, IDesignElement* element) override
    {
        if (!element)
            return E_POINTER;
        return WithChild(key, [&](auto child) {
            if (SameObject(element, static_cast<IDesignPage*>(this)))
                return E_INVALIDARG;
            // The new element may already be in this very slot, but not in another one, which
            // would break the rule that an element occurs once. The slot keeps its name, frame and
            // mapping.
            const auto other = Find(element);
            if (other != m_children.end() && other != child)
                return E_INVALIDARG;
            return Change([&] { child->element = ComPtr<IDesignElement>(element); });
        });
    }

    // The front is the end of the list, since later children are painted over earlier ones. MoveTo
    // asks for the target only after a child was found, so the list is not empty and end() - 1 is
    // valid.
    HRESULT MoveChildToFront(const VARIANT& key) override { return MoveTo(key, [&](auto) { return m_children.end() - 1; }); }
    HRESULT MoveChildToBack(const VARIANT& key) override { return MoveTo(key, [&](auto) { return m_children.begin(); }); }
    HRESULT MoveChildForward(const VARIANT& key) override
    {
        return MoveTo(key, [&](auto child) { return child + 1 == m_children.end() ? child : child + 1; });
    }
    HRESULT MoveChildBackward(const VARIANT& key) override
    {
        return MoveTo(key, [&](auto child) { return child == m_children.begin() ? child : child - 1; });
    }

    HRESULT ClearChildren() override
    {
        return Change([&] { m_children.clear(); });
    }

    HRESULT GetChildCount(std::int32_t* count) override { return Answer(count, std::int32_t(m_children.size())); }

    HRESULT GetChild(const VARIANT& key, IDesignElement** element) override
    {
        if (!element)
            return E_POINTER;
        *element = nullptr;
        // Hands out the child itself even when an instance is bound, with a reference the caller
        // must release. The output was set to null first, so an unknown key leaves null there.
        return WithChild(key, [&](auto child) {
            *element = child->element.Get();
            (*element)->AddRef();
            return S_OK;
        });
    }

    HRESULT GetChildName(const VARIANT& key, BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        return WithChild(key, [&](auto child) {
            *name = oleauto::AllocBstr(child->name);
            return *name ? S_OK : E_OUTOFMEMORY;
        });
    }

    HRESULT SetChildName(const VARIANT& key, const char16_t* name) override
    {
        return WithChild(key, [&](auto child) {
            return Change([&] { child->name = name ? QString::fromUtf16(name) : QString(); });
        });
    }

    HRESULT GetChildFrame(const VARIANT& key, qyvImage::TQyvFrame* frame) override
    {
        if (!frame)
            return E_POINTER;
        return WithChild(key, [&](auto child) { return Answer(frame, child->frame); });
    }

    HRESULT SetChildFrame(const VARIANT& key, const qyvImage::TQyvFrame& frame) override
    {
        return WithChild(key, [&](auto child) { return Change([&] { child->frame = frame; }); });
    }

    HRESULT GetChildMapping(const VARIANT& key, MappingRecord* record) override
    {
        if (!record)
            return E_POINTER;
        return WithChild(key, [&](auto child) { return Answer(record, child->mapping); });
    }

    HRESULT SetChildMapping(const VARIANT& key, const MappingRecord& record) override
    {
        return WithChild(key, [&](auto child) { return Change([&] { child->mapping = record; }); });
    }

    HRESULT FindChild(const char16_t* name, std::int16_t* index) override
    {
        if (!index)
            return E_POINTER;
        const QString wanted = name ? QString::fromUtf16(name) : QString();
        // Names need not be unique: the first match in list order wins, and a null name finds the
        // first unnamed child. The index can be used as a VT_I2 key until the list changes.
        const auto found = std::find_if(m_children.begin(), m_children.end(),
                                        [&](const Child& child) { return child.name == wanted; });
        *index = found == m_children.end() ? std::int16_t(-1) : std::int16_t(found - m_children.begin());
        return found == m_children.end() ? S_FALSE : S_OK;
    }

    HRESULT BindInstance(const VARIANT& key, IDesignElement* instance) override
    {
        return WithChild(key, [&](auto child) {
            return Change([&] { child->instance = ComPtr<IDesignElement>(instance); });
        });
    }

    // Each child into the place its frame gives it on target, in order.
    HRESULT DrawContent(QPainter* painter, const QRectF& target) override { return DrawColorManaged(painter, target, nullptr); }

    // Nested pages pass the callback on; every other child is prepared before it draws.
    HRESULT DrawColorManaged(QPainter* painter, const QRectF& target, qyvImage::IRenderIcmCallback* callback) override
    {
        if (!painter)
            return E_POINTER;
        PageExtent extent;
        GetExtent(&extent);
        // Written as a negated comparison so that a NaN extent is turned away too, before the
        // divisions below.
        if (!(extent.width > 0.0) || !(extent.height > 0.0))
            return S_FALSE;
        const double scaleX = target.width() / extent.width;
        const double scaleY = target.height() / extent.height;
        // The painter's origin moves to the child's centre so that it turns about its own middle;
        // rotation counts full turns, so 0.25 is 90 degrees. On a page 200 wide drawn 400 wide the
        // scale is 2: a box from 100 to 200 has its centre 300 from the target's left edge and is
        // drawn from -100 to 100.
        for (const Child& child : m_children) {
            const QRectF place = PlaceOnPage(child.frame, extent);
            painter->save();
            painter->translate(target.left() + place.center().x() * scaleX, target.top() + place.center().y() * scaleY);
            painter->rotate(child.frame.rotation * 360.0);
            const double width = place.width() * scaleX;
            const double height = place.height() * scaleY;
            const QRectF into(-width / 2, -height / 2, width, height);
            HRESULT hr = S_OK;
            IDesignElement* drawn = child.Drawn();
            ComPtr<qyvImage::IColorManagedDraw> nested;
            if (callback
                && SUCCEEDED(drawn->QueryInterface(qyvImage::IID_IColorManagedDraw,
                                                   reinterpret_cast<void**>(nested.ReleaseAndGetAddressOf())))) {
                hr = nested->DrawColorManaged(painter, into, callback);
            } else {
                // A failed preparation skips the drawing of this child and ends the page below.
                if (callback)
                    hr = callback->PrepareItem(painter, drawn);
                if (SUCCEEDED(hr))
                    hr = drawn->Draw(painter, into);
            }
            // Restored before the result is looked at, so that a failing child leaves the painter
            // balanced. S_FALSE from a child with nothing to draw is no failure and the next child
            // follows.
            painter->restore();
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }

    // The root for the page, then each child with its frame and where it lands on the device;
    // a child with a bound instance is the instance here, as it is drawn, so that whoever
    // looks at the parse (the page digest) sees what the page shows.
    HRESULT Parse(const qyvImage::FrameMapping& mapping, const qyvImage::TQyvFrame& frame,
                  const ParseParameters& parameters, std::int32_t flags, IImageItemCollection* items) override
    {
        (void)parameters;
        if (!items)
            return E_POINTER;
        // Only kParseTopLevel, alone or with kParseDeviceFrames, is accepted; the second flag does
        // not change the items made.
        if ((flags & kParseTopLevel) == 0 || (flags & ~(kParseTopLevel | kParseDeviceFrames)) != 0)
            return E_INVALIDARG;
        return Place(mapping, frame, true, [items](IImageParseItem* item) { return items->AddItem(item); });
    }

private:
    using ChildIterator = std::vector<Child>::iterator;

    ~CDesignPage() override = default;

    CLSID ClassId() const override { return CLSID_DesignPage; }
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_IDesignPage)
            return static_cast<IDesignPage*>(this);
        if (riid == IID_IImageParse)
            return static_cast<IImageParse*>(this);
        if (riid == qyvImage::IID_IColorManagedDraw)
            return static_cast<qyvImage::IColorManagedDraw*>(this);
        return nullptr;
    }

    // The layout hands out each child itself, never its bound instance: binding copies the
    // template again for every page.
    HRESULT PlaceItems(const qyvImage::FrameMapping& mapping, const qyvImage::TQyvFrame& frame,
                       const std::function<HRESULT(IImageParseItem*)>& add) override
    {
        return Place(mapping, frame, false, add);
    }

    // The page's own item, then one per child: the child, or with asDrawn what draws in its
    // place.
    HRESULT Place(const qyvImage::FrameMapping& mapping, const qyvImage::TQyvFrame& frame, bool asDrawn,
                  const std::function<HRESULT(IImageParseItem*)>& add)
    {
        PageExtent extent;
        GetExtent(&extent);
        ComPtr<IImageParseItem> root;
        // The root comes first because each child's item names it as parent. The first failure
        // ends the loop through its condition; items already added stay with the receiver.
        HRESULT hr = CreateParseItem(nullptr, static_cast<IDesignElement*>(this), frame, FrameOnDevice(mapping, frame),
                                     root.ReleaseAndGetAddressOf());
        if (SUCCEEDED(hr))
            hr = add(root.Get());
        for (auto child = m_children.begin(); SUCCEEDED(hr) && child != m_children.end(); ++child) {
            // The item carries the child's frame as it was set, while the device frame is worked
            // out from the box in page units, because the mapping applies to the page's own
            // coordinates and not to a relative frame.
            const QRectF place = PlaceOnPage(child->frame, extent);
            const qyvImage::TQyvFrame onPage{extent.unit, place.center().x(), place.center().y(), place.width(),
                                             place.height(), child->frame.rotation};
            ComPtr<IImageParseItem> item;
            hr = CreateParseItem(root.Get(), asDrawn ? child->Drawn() : child->element.Get(), child->frame,
                                 FrameOnDevice(mapping, onPage), item.ReleaseAndGetAddressOf());
            if (SUCCEEDED(hr))
                hr = add(item.Get());
        }
        return hr;
    }

    // A frame's box in page units, measured from the page's top-left corner: a relative
    // frame is a fraction of the page about its centre.
    static QRectF PlaceOnPage(const qyvImage::TQyvFrame& frame, const PageExtent& extent)
    {
        // On a page 200 by 100, the relative frame x 0.25, y 0, width 0.5, height 1 has its centre
        // at 150, 50 and gives the box from 100, 0 with size 100 by 100.
        if (frame.unit == qyvImage::kUnitRelative) {
            const double width = frame.width * extent.width;
            const double height = frame.height * extent.height;
            const double x = extent.width / 2 + frame.x * extent.width;
            const double y = extent.height / 2 + frame.y * extent.height;
            return QRectF(x - width / 2, y - height / 2, width, height);
        }
        const qyvImage::TQyvFrame inPage = frame.ConvertUnits(extent.unit);
        return QRectF(inPage.x - inPage.width / 2, inPage.y - inPage.height / 2, inPage.width, inPage.height);
    }

    ChildIterator Find(IUnknown* element)
    {
        return std::find_if(m_children.begin(), m_children.end(),
                            [&](const Child& child) { return SameObject(child.element.Get(), element); });
    }

    ChildIterator Resolve(const VARIANT& key)
    {
        // A key is either a zero-based VT_I2 index or the child's own pointer as VT_UNKNOWN. Other
        // types, VT_I4 and names among them, resolve to no child; a name has to go through
        // FindChild first.
        if (key.vt == VT_I2)
            return key.iVal >= 0 && std::size_t(key.iVal) < m_children.size() ? m_children.begin() + key.iVal
                                                                              : m_children.end();
        if (key.vt == VT_UNKNOWN && key.punkVal)
            return Find(key.punkVal);
        return m_children.end();
    }

    template <class Action> HRESULT WithChild(const VARIANT& key, Action&& action)
    {
        const ChildIterator child = Resolve(key);
        if (child == m_children.end())
            return E_INVALIDARG;
        // The iterator holds only until the list changes, so an action must not use it after an
        // insertion, removal or move.
        return action(child);
    }

    template <class Target> HRESULT MoveTo(const VARIANT& key, Target&& target)
    {
        return WithChild(key, [&](ChildIterator child) {
            const ChildIterator to = target(child);
            // A child already in place is no change, so Change is not called. The read-only state
            // is therefore asked here, or a frozen page would answer S_FALSE.
            if (to == child)
                return ReadOnly() ? E_ACCESSDENIED : S_FALSE;
            return Change([&] {
                // Rotating shifts the children in between by one and keeps their order. From A B C
                // D, moving B to the front gives A C D B, and moving D to the back gives D A B C.
                if (to < child)
                    std::rotate(to, child, child + 1);
                else
                    std::rotate(child, child + 1, to + 1);
            });
        });
    }

    // Stored after the common state:
    //   u32 child count, then per child: 16-byte class id, text name, 48-byte frame,
    //   448-byte mapping record, u32 byte count and the child's own data.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        writer.Put(std::uint32_t(m_children.size()));
        for (const Child& child : m_children) {
            CLSID clsid{};
            QByteArray bytes;
            const HRESULT hr = SaveHeldElement(child.element.Get(), &clsid, &bytes);
            if (FAILED(hr))
                return hr;
            writer.Put(clsid);
            writer.PutText(child.name);
            writer.Put(qyvImage::WriteFrame(child.frame));
            writer.Put(child.mapping);
            writer.PutBytes(bytes);
        }
        return S_OK;
    }

    std::function<void()> ReadContent(RecordReader& reader) override
    {
        // The count is read together with the least size of one stored child: 16 + 4 + 48 + 448 +
        // 4 = 520 bytes.
        std::vector<Child> children(reader.GetCount(kChildMinimum));
        for (Child& child : children) {
            const auto clsid = reader.Get<CLSID>();
            child.name = reader.GetText();
            const auto frame = reader.Get<qyvImage::FrameBytes>();
            child.frame = qyvImage::ReadFrame(frame.data());
            child.mapping = reader.Get<MappingRecord>();
            const QByteArray bytes = reader.GetBytes();
            // The reader is asked first, so no element is built from data cut short. One
            // unreadable child refuses the whole page, and m_children is still untouched at this
            // point.
            if (reader.Failed() || FAILED(LoadHeldElement(clsid, bytes, &child.element)))
                return {};
        }
        // Needed for a count that could not be read: with no children the loop, and its check,
        // never runs.
        if (reader.Failed())
            return {};
        return [this, children = std::move(children)]() mutable { m_children = std::move(children); };
    }

    HRESULT FreezeContent() override
    {
        // Without this a child could still be changed through the pointer GetChild hands out,
        // although the page itself refuses changes.
        for (const Child& child : m_children)
            FreezeHeldElement(child.element.Get());
        return S_OK;
    }

    // Back to front: the first child is painted first and lies lowest.
    std::vector<Child> m_children;
};

} // namespace

HRESULT CreateDesignPage(REFIID riid, void** ppv)
{
    return CreateObject<CDesignPage>(riid, ppv);
}

} // namespace designEngine
