// The group page's root items: the template laid out with the group's image and names.
#include "groups/page/grouppage.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "designengine/designpage.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "designengine/parseitems.h"
#include "document/groupnames/placenametext.h"
#include "document/images/abortretryignore.h"
#include "document/templates/designs.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "imaging/units.h"
#include "oleauto/variantvalue.h"
#include "render/interfacequery.h"
#include "render/rendercontext.h"
#include "render/renderentries.h"

namespace {

// Where the image's set is noted for the colour matching of the image source space.
constexpr char16_t kImageSetProperty[] = u"_Tavik_IcmTransform";

// A key naming the child by its COM identity.
oleauto::Variant ChildKey(IUnknown* child)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    value.punkVal = child;
    child->AddRef();
    return oleauto::Variant::Attach(value);
}

// The element replaced in its container by a copy of its own, so that filling it leaves the
// template's elements as they were; the copy.
ComPtr<IDesignElement> CopyElementInContainer(IDesignPage* container, IUnknown* element)
{
    const auto original = Query<IDesignElement>(element, IID_IDesignElement);
    if (!original)
        ThrowComError(E_POINTER);
    ComPtr<IDesignElement> copy;
    ThrowIfComFailed(original->Clone(copy.ReleaseAndGetAddressOf()));
    ThrowIfComFailed(container->ReplaceChild(ChildKey(element).get(), copy.Get()));
    return copy;
}

// The element fit that draws a picture as the holder's fitting places its image.
std::int32_t FitOfHolder(IImageHolder* holder)
{
    FittingRecord fitting{};
    ThrowIfComFailed(holder->GetFitting(&fitting));
    switch (FittingMode(fitting)) {
    case kHolderFill:
        return kFitCover;
    case kHolderStretch:
        return kFitStretch;
    default:
        return kFitInside;
    }
}

} // namespace

ComPtr<IDesignElement> CGroupPage::GetRootItem(std::int32_t level)
{
    if (const auto kept = m_pageImages.find(level); kept != m_pageImages.end())
        return kept->second;
    ComPtr<IDesignElement> built = BuildRootItem(level);
    m_pageImages.emplace(level, built);
    return built;
}

ComPtr<IDesignElement> CGroupPage::BuildRootItem(std::int32_t level)
{
    if (!HasDesign())
        return {};
    CTheDocument& document = *GetDocument();
    bool landscape = true;
    ComPtr<IDesignElement> composed;
    if (document.ImageExists(m_imageID)) {
        ImageBitmap bitmap;
        ImageBitmap mask;
        ImageBitmap background;
        switch (level) {
        case kLevelPreview:
        case kLevelDraft:
            bitmap = document.GetImageBitmap(m_imageID, level == kLevelPreview ? 4 : 2);
            mask = document.GetImageMaskBitmap(m_imageID, 0);
            background = document.GetImageBackgroundBitmap(m_imageID);
            break;
        case kLevelPrint:
            bitmap = LoadItemImage(m_imageID);
            mask = document.GetImageMaskBitmap(m_imageID, 1);
            background = document.LoadImageBackgroundBitmap(m_imageID, ErrorPolicy(&OnErrorAbortRetryIgnore));
            break;
        default:
            return {};
        }
        if (!bitmap)
            return {};
        composed = CreateImageItem(bitmap.Get(), mask.Get(), background.Get(),
            document.GetImageCropScaleForView(m_imageID, CObjectID()));
        // The engine keeps small numbers as 16-bit values; the image sets fit in them.
        ThrowIfComFailed(composed->SetProperty(kImageSetProperty,
            oleauto::Variant(std::int16_t(document.GetImageType(m_imageID))).get()));
        std::int32_t width = 0;
        std::int32_t height = 0;
        ThrowIfComFailed(bitmap->GetWidth(&width));
        ThrowIfComFailed(bitmap->GetHeight(&height));
        landscape = width > height;
    }
    const ComPtr<IDesignElement> composition = OpenComposition(landscape);
    PlaceContent(composition.Get(), composed.Get());
    ThrowIfComFailed(composition->SetIdentity(GetPageKey()));
    return composition;
}

void CGroupPage::PlaceContent(IDesignElement* composition, IDesignElement* composed)
{
    const auto layout = Query<IImageParse>(composition, IID_IImageParse);
    if (!layout)
        return;
    ComPtr<IUnknown> created;
    ThrowIfComFailed(CoCreateInstance(CLSID_ImageItemCollection, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
        reinterpret_cast<void**>(created.ReleaseAndGetAddressOf())));
    const auto items = Query<IImageItemCollection>(created.Get(), IID_IImageItemCollection);
    if (!items)
        throw CMyException(E_NOINTERFACE, "E_NOINTERFACE", __FILE__, __LINE__);
    PageExtent extent;
    ThrowIfComFailed(composition->GetExtent(&extent));
    const qyvImage::TQyvFrame frame{extent.unit, extent.width / 2, extent.height / 2, extent.width, extent.height, 0.0};
    RenderContext context;
    InitRenderContext(context, qyvImage::DeviceRect{0, 0, 1, 1});
    context.mapping.Init(frame, context.device);
    ThrowIfComFailed(layout->Parse(context.mapping, frame, ParseParameters{0, frame}, kParseTopLevel, items.Get()));

    std::int32_t count = 0;
    ThrowIfComFailed(items->GetCount(&count));
    for (std::int32_t i = 0; i < count; ++i) {
        ComPtr<IUnknown> entry;
        ThrowIfComFailed(items->GetItem(oleauto::Variant(i).get(), entry.ReleaseAndGetAddressOf()));
        const auto item = Query<IImageParseItem>(entry.Get(), IID_IImageParseItem);
        if (!item)
            ThrowComError(E_POINTER);
        PlaceItem(item.Get(), composed);
    }
}

void CGroupPage::PlaceItem(IImageParseItem* item, IDesignElement* composed)
{
    ComPtr<IImageParseItem> parent;
    ComPtr<IUnknown> element;
    ThrowIfComFailed(item->GetParent(parent.ReleaseAndGetAddressOf()));
    ThrowIfComFailed(item->GetObject(element.ReleaseAndGetAddressOf()));
    if (!parent || !element)
        return;
    ComPtr<IUnknown> containerObject;
    ThrowIfComFailed(parent->GetObject(containerObject.ReleaseAndGetAddressOf()));
    const auto container = Query<IDesignPage>(containerObject.Get(), IID_IDesignPage);
    if (!container)
        return;
    // A labeled holder takes its content from the fields.
    if (Query<ILabeledHolder>(element.Get(), IID_ILabeledHolder))
        return;
    if (const auto holder = Query<IImageHolder>(element.Get(), IID_IImageHolder)) {
        if (!composed) {
            const auto copy = Query<IImageHolder>(CopyElementInContainer(container.Get(), element.Get()).Get(),
                IID_IImageHolder);
            if (!copy)
                ThrowComError(E_POINTER);
            ThrowIfComFailed(copy->PutImage(nullptr));
            return;
        }
        // The engine's holders keep bare bitmaps, which would lose the image's crop, mask,
        // background and colour space: the composed image takes the holder's place instead,
        // fitted as the holder fits its image.
        ComPtr<IDesignElement> picture;
        ThrowIfComFailed(composed->Clone(picture.ReleaseAndGetAddressOf()));
        ThrowIfComFailed(picture->PutFitMode(FitOfHolder(holder.Get())));
        ThrowIfComFailed(container->ReplaceChild(ChildKey(element.Get()).get(), picture.Get()));
        return;
    }
    if (Query<IGroupNamesElement>(element.Get(), IID_IGroupNamesElement)
        || Query<IGroupNamesVerticalElement>(element.Get(), IID_IGroupNamesVerticalElement))
        FillNamesBlock(CopyElementInContainer(container.Get(), element.Get()).Get());
}

void CGroupPage::FillNamesBlock(IUnknown* copy)
{
    const auto rows = Query<IGroupNamesElement>(copy, IID_IGroupNamesElement);
    const auto columns = Query<IGroupNamesVerticalElement>(copy, IID_IGroupNamesVerticalElement);
    IGroupNamesBlock* block = rows ? static_cast<IGroupNamesBlock*>(rows.Get()) : columns.Get();
    if (!block)
        ThrowComError(E_POINTER);
    ThrowIfComFailed(block->RemoveAllRows());
    // Only the rows: the names placed in none are not shown.
    for (std::int32_t row = 0; row < m_names.GetRowCount(); ++row) {
        std::int32_t added = 0;
        ThrowIfComFailed(block->AddRow(reinterpret_cast<const char16_t*>(m_names.GetRow(row).Description.utf16()), &added));
        for (std::int32_t position = 0; position < m_names.GetNameCount(row); ++position) {
            const QString text = GetDocument() ? PlaceNameText(*GetDocument(), m_names.GetName(row, position), m_nameFormat)
                                               : QString();
            ThrowIfComFailed(block->AddName(added, reinterpret_cast<const char16_t*>(text.utf16())));
        }
    }
}
