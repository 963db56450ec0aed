/*
 * Fills a design element with values from an info source. BindDesignData makes the caches for one
 * run and hands them to BindDesignElement, which looks the element up in a table of kinds and
 * calls that kind's binder; an element of no listed kind is laid out as a group instead. In a
 * group, a placed element of a listed kind is cloned, the clone is bound into its host page, and
 * only then is the clone filled. The caches go by reference to every binder in the table, though
 * only those for labeled holders and page areas use them.
 */
#include "render/designbinding.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "designengine/barcodeelements.h"
#include "designengine/designelement.h"
#include "designengine/designpage.h"
#include "designengine/fillelement.h"
#include "designengine/holderelements.h"
#include "designengine/pagearea.h"
#include "designengine/parseitems.h"
#include "designengine/placements.h"
#include "designengine/textelements.h"
#include "document/infosource.h"
#include "foundation/errors/myexception.h"
#include "oleauto/variantvalue.h"
#include "render/barcodebinding.h"
#include "render/bindingquery.h"
#include "render/designbindcaches.h"
#include "render/fillbinding.h"
#include "render/formattedtextbinding.h"
#include "render/holderbinding.h"
#include "render/rendercontext.h"

#include <array>

namespace {

// One kind of element the binding fills: the interface that marks it and its binder, which
// gets the element as that interface.
struct ElementKind {
    // A reference, not a copy: the IID it names must live as long as the table.
    const IID& iid;
    void (*bind)(DesignBindCaches& caches, IUnknown* element, CInfoSource* infoSource, bool withBitmaps);
};

// Fits a binder that needs neither caches nor bitmaps to the table's signature. The cast relies on
// FindKind having queried the IID that stands in the same table row as Interface; a row that pairs
// the wrong two would call through the wrong interface.
template <class Interface, void (*Bind)(Interface*, CInfoSource*)>
void BindByValue(DesignBindCaches&, IUnknown* element, CInfoSource* infoSource, bool)
{
    Bind(static_cast<Interface*>(element), infoSource);
}

template <class Interface, void (*Bind)(Interface*, CInfoSource*, bool)>
void BindByValueWithBitmaps(DesignBindCaches&, IUnknown* element, CInfoSource* infoSource, bool withBitmaps)
{
    Bind(static_cast<Interface*>(element), infoSource, withBitmaps);
}

void BindLabeled(DesignBindCaches& caches, IUnknown* element, CInfoSource* infoSource, bool withBitmaps)
{
    BindLabeledHolder(caches, static_cast<ILabeledHolder*>(element), infoSource, withBitmaps);
}

void BindArea(DesignBindCaches& caches, IUnknown* element, CInfoSource* infoSource, bool)
{
    BindPageArea(caches, static_cast<IPageArea*>(element), infoSource);
}

// In the order they are tried: a labeled holder and a page area are holes too, so they must
// be found before the hole.
const std::array<ElementKind, 7> kElementKinds{{
    {IID_IFormattedText, &BindByValue<IFormattedText, &BindFormattedText>},
    {IID_IBarcodeElement, &BindByValue<IBarcodeElement, &BindBarcodeText>},
    {IID_IQrCodeElement, &BindByValue<IQrCodeElement, &BindBarcodeText>},
    {IID_ILabeledHolder, &BindLabeled},
    {IID_IPageArea, &BindArea},
    {IID_IImageHolder, &BindByValueWithBitmaps<IImageHolder, &BindImageHolder>},
    {IID_IFillElement, &BindByValue<IFillElement, &BindFillColours>},
}};

// The first kind the element offers, with the element as that kind's interface.
struct OfferedKind {
    // Points into kElementKinds, which lives as long as the program, so it stays valid after the
    // search; null means that no kind was offered.
    const ElementKind* kind = nullptr;
    ComPtr<IUnknown> element;
};

// Queries the table's rows from the top and stops at the first the element answers. An element
// offering both ILabeledHolder and IImageHolder therefore gets the labeled binder of the fourth
// row and never reaches the sixth.
OfferedKind FindKind(IUnknown* element)
{
    for (const ElementKind& kind : kElementKinds) {
        if (auto offered = QueryOffered<IUnknown>(element, kind.iid))
            return {&kind, std::move(offered)};
    }
    return {};
}

ComPtr<IPlacementList> CreatePlacementList()
{
    ComPtr<IUnknown> object;
    const HRESULT made = CoCreateInstance(CLSID_PlacementList, nullptr, CLSCTX_ALL, IID_IUnknown,
                                          reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    // E_NOINTERFACE is not raised here but left to the check of the list below. The object is then
    // null, which is why OleRun is called only for an object that was made.
    if (FAILED(made) && made != E_NOINTERFACE)
        ThrowComError(made);
    if (object)
        ThrowIfComFailed(OleRun(object.Get()));
    ComPtr<IPlacementList> list = QueryOffered<IPlacementList>(object.Get(), IID_IPlacementList);
    if (!list)
        throw CMyException(E_NOINTERFACE, "E_NOINTERFACE", __FILE__, __LINE__);
    return list;
}

// The group laid out over a unit device, then each element it places bound through a copy
// in its place. Only the kinds above are bound: a group placed in the group stays as it is.
void BindPlacements(DesignBindCaches& caches, IDesignElement* group, CInfoSource* infoSource, bool withBitmaps)
{
    PageExtent size;
    ThrowIfComFailed(group->GetExtent(&size));
    // Half the extent comes first, then the full extent, in the group's own unit: an extent of 200
    // by 100 gives 100, 50, 200, 100.
    const qyvImage::TQyvFrame frame{size.unit, size.width / 2, size.height / 2, size.width, size.height, size.extra};
    const qyvImage::TQyvFrame unitFrame{qyvImage::kUnitPixels, 0.0, 0.0, 1.0, 1.0, 0.0};
    // The context has to be set up and mapped before the layout, which is given context.mapping.
    RenderContext context;
    InitRenderContext(context, qyvImage::DeviceRect{0, 0, 1, 1});
    MapFrameToFrame(context, frame, unitFrame);
    RenderTarget target{};
    target.kind = RenderTarget::kOneFrame;
    target.frame = frame;

    const ComPtr<IPlacementList> list = CreatePlacementList();
    ThrowIfComFailed(group->LayoutPlacements(list.Get(), 0, context.mapping, frame, target.frame, 1));
    // The count is asked again for every item: binding may add to the list.
    for (std::int32_t i = 0;; ++i) {
        std::int32_t count = 0;
        ThrowIfComFailed(list->GetCount(&count));
        // If the list starts with three items and binding the last one adds a fourth, the count is
        // 4 when i reaches 3, so the new item is handled too.
        if (i >= count)
            break;
        ComPtr<IUnknown> item;
        ThrowIfComFailed(list->GetItem(oleauto::Variant(i).get(), item.ReleaseAndGetAddressOf()));
        const auto placement = QueryRequired<IImageParseItem>(item.Get(), IID_IImageParseItem);
        ComPtr<IImageParseItem> hostPlacement;
        ThrowIfComFailed(placement->GetParent(hostPlacement.ReleaseAndGetAddressOf()));
        // A placement without a parent has no host that could take a copy, and hostPlacement could
        // not be called below.
        if (!hostPlacement)
            continue;
        ComPtr<IUnknown> placed;
        ThrowIfComFailed(placement->GetObject(placed.ReleaseAndGetAddressOf()));
        ComPtr<IUnknown> hostObject;
        ThrowIfComFailed(hostPlacement->GetObject(hostObject.ReleaseAndGetAddressOf()));
        // Offered, not required: an object that is no design element, or a parent that is no page,
        // is passed over without ending the binding of the rest.
        const auto templateElement = QueryOffered<IDesignElement>(placed.Get(), IID_IDesignElement);
        const auto host = QueryOffered<IDesignPage>(hostObject.Get(), IID_IDesignPage);
        if (!templateElement || !host)
            continue;
        // The kind is sought on the template before anything is cloned, so an element of no listed
        // kind leaves its host untouched.
        const OfferedKind found = FindKind(templateElement.Get());
        if (!found.kind)
            continue;
        const ComPtr<IDesignElement> instance = InstantiatePlacedElement(host.Get(), templateElement.Get(), true);
        // The pointer found on the template must not reach the binder, which changes what it gets.
        // The copy is asked for the same interface, and the template stays free of this page's
        // data.
        const auto offered = QueryRequired<IUnknown>(instance.Get(), found.kind->iid);
        found.kind->bind(caches, offered.Get(), infoSource, withBitmaps);
    }
}

} // namespace

void BindDesignData(IDesignElement* element, CInfoSource* infoSource, bool withBitmaps)
{
    if (!element || !infoSource)
        ThrowComError(E_POINTER);
    // The caller's element stays alive while it is bound, whatever the binders release.
    const ComPtr<IDesignElement> held(element);
    // Local to this call, so content looked up for one page is not carried over to the next.
    DesignBindCaches caches;
    BindDesignElement(caches, held.Get(), infoSource, withBitmaps);
}

void BindDesignElement(DesignBindCaches& caches, IDesignElement* element, CInfoSource* infoSource, bool withBitmaps)
{
    const OfferedKind found = FindKind(element);
    // The binder gets found.element, the pointer queried for the kind's IID, because it casts that
    // pointer without a further query.
    if (found.kind)
        found.kind->bind(caches, found.element.Get(), infoSource, withBitmaps);
    else
        BindPlacements(caches, element, infoSource, withBitmaps);
}

ComPtr<IDesignElement> InstantiatePlacedElement(IDesignPage* host, IDesignElement* templateElement, bool copyIdentity)
{
    // Tested before the template, so a null host raises even when there is no template either.
    if (!host)
        throw CMyException(E_UNEXPECTED, "E_UNEXPECTED", __FILE__, __LINE__);
    if (!templateElement)
        return {};
    ComPtr<IDesignElement> clone;
    ThrowIfComFailed(templateElement->Clone(clone.ReleaseAndGetAddressOf()));
    if (copyIdentity) {
        // A copy that does not offer IElementIdentity keeps what Clone gave it, without an error.
        if (const auto identity = QueryOffered<IElementIdentity>(clone.Get(), IID_IElementIdentity)) {
            ElementIdentity original{};
            ThrowIfComFailed(templateElement->GetIdentity(&original));
            ThrowIfComFailed(identity->SetIdentity(original));
        }
    }
    // Comes last, so the host receives a copy that already carries its identity, and a failure in
    // the steps above leaves the host unchanged. The template is passed along to tell whose place
    // the copy takes.
    ThrowIfComFailed(host->BindInstance(oleauto::Variant::FromUnknown(templateElement).get(), clone.Get()));
    return clone;
}
