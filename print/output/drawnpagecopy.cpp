/*
 * Gives a page whose children are the elements that really draw, where these differ from the
 * children it holds. DrawnChildren parses the page and lists the drawn object for each child;
 * DrawnPageCopy compares that list with the children by position and puts the differing ones into
 * a clone. The page passed in keeps its own children, and it is itself returned when nothing
 * differs, so a caller must not take the result for a separate object.
 */
#include "print/output/drawnpagecopy.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "com/sameobject.h"
#include "designengine/parseitems.h"
#include "oleauto/variantvalue.h"
#include "render/interfacequery.h"
#include "render/rendercontext.h"

#include <vector>

namespace {

// What draws in each child's place, in child order: the page's parse hands out the drawn
// element of every child after the page's own item.
std::vector<ComPtr<IUnknown>> DrawnChildren(IDesignPage* page, IImageParse* parse)
{
    const auto element = Query<IDesignElement>(page, IID_IDesignElement);
    if (!element)
        ThrowComError(E_NOINTERFACE);
    PageExtent extent;
    ThrowIfComFailed(element->GetExtent(&extent));
    // The frame covers the whole page and is placed by its centre: a page of 5 by 3.5 gets the
    // centre 2.5, 1.75. The one-pixel device below is enough because only the parsed items are
    // wanted, not an image.
    const qyvImage::TQyvFrame frame{extent.unit, extent.width / 2, extent.height / 2, extent.width, extent.height, 0.0};
    const qyvImage::DeviceRect device{0, 0, 1, 1};
    RenderContext context;
    InitRenderContext(context, device);
    context.mapping.Init(frame, device);
    ComPtr<IUnknown> created;
    ThrowIfComFailed(CoCreateInstance(CLSID_ImageItemCollection, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
        reinterpret_cast<void**>(created.ReleaseAndGetAddressOf())));
    const auto items = Query<IImageItemCollection>(created.Get(), IID_IImageItemCollection);
    if (!items)
        ThrowComError(E_NOINTERFACE);
    ThrowIfComFailed(parse->Parse(context.mapping, frame, ParseParameters{0, frame}, kParseTopLevel, items.Get()));
    std::int32_t count = 0;
    ThrowIfComFailed(items->GetCount(&count));
    std::vector<ComPtr<IUnknown>> drawn;
    // Item 0 is the page's own, so three children give a count of 4 and items 1 to 3 land in drawn
    // at 0 to 2.
    for (std::int32_t i = 1; i < count; ++i) {
        ComPtr<IUnknown> entry;
        ThrowIfComFailed(items->GetItem(oleauto::Variant(i).get(), entry.ReleaseAndGetAddressOf()));
        const auto item = Query<IImageParseItem>(entry.Get(), IID_IImageParseItem);
        if (!item)
            ThrowComError(E_POINTER);
        ComPtr<IUnknown> object;
        ThrowIfComFailed(item->GetObject(object.ReleaseAndGetAddressOf()));
        drawn.push_back(object);
    }
    return drawn;
}

} // namespace

ComPtr<IDesignPage> DrawnPageCopy(IDesignPage* page)
{
    const ComPtr<IDesignPage> given(page);
    const auto parse = Query<IImageParse>(page, IID_IImageParse);
    // A page that cannot be parsed comes back as it is.
    if (!parse)
        return given;
    const std::vector<ComPtr<IUnknown>> drawn = DrawnChildren(page, parse.Get());
    std::int32_t count = 0;
    ThrowIfComFailed(page->GetChildCount(&count));
    // Children and drawn objects are paired by index alone; with unequal counts a replacement
    // could land on the wrong child, so this raises an error instead.
    if (std::size_t(count) != drawn.size())
        ThrowComError(E_UNEXPECTED);
    ComPtr<IDesignPage> copy;
    for (std::int32_t i = 0; i < count; ++i) {
        const oleauto::Variant key{std::int16_t(i)};
        ComPtr<IDesignElement> child;
        ThrowIfComFailed(page->GetChild(key.get(), child.ReleaseAndGetAddressOf()));
        // A child that draws itself needs no replacing.
        if (SameObject(child.Get(), drawn[std::size_t(i)].Get()))
            continue;
        const auto instance = Query<IDesignElement>(drawn[std::size_t(i)].Get(), IID_IDesignElement);
        if (!instance)
            ThrowComError(E_NOINTERFACE);
        // The clone is made at the first difference, so a page without any costs no copy. Later
        // differences go into the same clone.
        if (!copy) {
            ComPtr<IDesignElement> cloned;
            ThrowIfComFailed(Query<IDesignElement>(page, IID_IDesignElement)->Clone(cloned.ReleaseAndGetAddressOf()));
            copy = Query<IDesignPage>(cloned.Get(), IID_IDesignPage);
            if (!copy)
                ThrowComError(E_NOINTERFACE);
        }
        // The index read from the original is used on the clone, which relies on both having their
        // children in the same order.
        ThrowIfComFailed(copy->ReplaceChild(key.get(), instance.Get()));
    }
    return copy ? copy : given;
}
