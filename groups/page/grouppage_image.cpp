// The group page's root items: the template laid out with the group's image and names.
#include "groups/page/grouppage.h"

#include "com/errorinfo.h"
#include "designengine/designpage.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "document/groupnames/placenametext.h"
#include "document/images/abortretryignore.h"
#include "document/thedocument.h"
#include "oleauto/variantvalue.h"
#include "render/designbinding.h"
#include "render/interfacequery.h"
#include "render/renderentries.h"

namespace {

// Where the image's set is noted for the colour matching of the image source space.
constexpr char16_t kImageSetProperty[] = u"_Tavik_IcmTransform";

// The key of the child at the index.
oleauto::Variant ChildAt(std::int32_t index)
{
    return oleauto::Variant(std::int16_t(index));
}

// A copy of the element of its own, so that filling it leaves the template as it was.
ComPtr<IDesignElement> CopyOf(IDesignElement* element)
{
    ComPtr<IDesignElement> copy;
    ThrowIfComFailed(element->Clone(copy.ReleaseAndGetAddressOf()));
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
    BindDesignData(composition.Get(), this, level != kLevelPreview);
    PlaceContent(composition.Get(), composed.Get());
    ThrowIfComFailed(composition->SetIdentity(GetPageKey()));
    return composition;
}

void CGroupPage::PlaceContent(IDesignElement* composition, IDesignElement* composed)
{
    const auto page = Query<IDesignPage>(composition, IID_IDesignPage);
    if (!page)
        return;
    std::int32_t count = 0;
    ThrowIfComFailed(page->GetChildCount(&count));
    for (std::int32_t i = 0; i < count; ++i) {
        ComPtr<IDesignElement> child;
        ThrowIfComFailed(page->GetChild(ChildAt(i).get(), child.ReleaseAndGetAddressOf()));
        if (const ComPtr<IDesignElement> filled = FilledChild(child.Get(), composed))
            ThrowIfComFailed(page->BindInstance(ChildAt(i).get(), filled.Get()));
    }
}

ComPtr<IDesignElement> CGroupPage::FilledChild(IDesignElement* child, IDesignElement* composed)
{
    // A labeled holder took its content from the fields when the composition was bound.
    if (Query<ILabeledHolder>(child, IID_ILabeledHolder))
        return {};
    if (const auto holder = Query<IImageHolder>(child, IID_IImageHolder)) {
        if (composed) {
            // The composed image draws in the holder's place, fitted as the holder fits its
            // image: as a picture of its own, the colour matching sees the image's set.
            const ComPtr<IDesignElement> picture = CopyOf(composed);
            ThrowIfComFailed(picture->PutFitMode(FitOfHolder(holder.Get())));
            return picture;
        }
        const ComPtr<IDesignElement> copy = CopyOf(child);
        const auto empty = Query<IImageHolder>(copy.Get(), IID_IImageHolder);
        if (!empty)
            ThrowComError(E_POINTER);
        ThrowIfComFailed(empty->PutImage(nullptr));
        ThrowIfComFailed(empty->SetContent(nullptr));
        return copy;
    }
    if (Query<IGroupNamesElement>(child, IID_IGroupNamesElement)
        || Query<IGroupNamesVerticalElement>(child, IID_IGroupNamesVerticalElement)) {
        const ComPtr<IDesignElement> copy = CopyOf(child);
        FillNamesBlock(copy.Get());
        return copy;
    }
    return {};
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
