// The design view's own clipboard of elements.
#include "design/designimageview_p.h"

#include "com/errorinfo.h"

namespace {

// Keeps copies of design elements with their frames and adds fresh copies of them to a page. Copy
// turns every frame that is not relative into fractions of the source page's extent, and Paste
// multiplies those fractions by the target page's extent and gives them its unit. The two lists
// run in parallel: one index names an element and its frame.
PageExtent ExtentOf(IDesignPage* page)
{
    if (!page)
        ThrowComError(E_POINTER);
    ComPtr<IDesignElement> element;
    ThrowIfComFailed(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
    PageExtent extent;
    ThrowIfComFailed(element->GetExtent(&extent));
    return extent;
}

ComPtr<IDesignElement> CopyOf(IDesignElement* element)
{
    ComPtr<IDesignElement> copy;
    ThrowIfComFailed(element->Clone(copy.ReleaseAndGetAddressOf()));
    return copy;
}

} // namespace

void CDesignImageView::CClipboard::Clear()
{
    m_images.clear();
    m_frames.clear();
}

void CDesignImageView::CClipboard::Copy(IDesignPage* page, const std::vector<ComPtr<IImageParseItem>>& selection)
{
    Clear();
    const PageExtent extent = ExtentOf(page);
    for (const ComPtr<IImageParseItem>& item : selection) {
        qyvImage::TQyvFrame frame;
        ThrowIfComFailed(item->GetFrame(&frame));
        ComPtr<IUnknown> object;
        ThrowIfComFailed(item->GetObject(object.ReleaseAndGetAddressOf()));
        ComPtr<IDesignElement> element;
        ThrowIfComFailed(object->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
        // On a page 200 wide, x 50 and width 100 become 0.25 and 0.5. The unit stays as it was,
        // because Paste tells by it which frames need scaling back.
        if (frame.unit != qyvImage::kUnitRelative) {
            frame.x /= extent.width;
            frame.width /= extent.width;
            frame.y /= extent.height;
            frame.height /= extent.height;
        }
        m_images.push_back(CopyOf(element.Get()));
        m_frames.push_back(frame);
    }
}

void CDesignImageView::CClipboard::Paste(IDesignPage* page) const
{
    if (m_images.empty())
        return;
    const PageExtent extent = ExtentOf(page);
    for (std::size_t index = 0; index < m_images.size(); ++index) {
        qyvImage::TQyvFrame frame = m_frames[index];
        if (frame.unit != qyvImage::kUnitRelative) {
            frame.x *= extent.width;
            frame.width *= extent.width;
            frame.y *= extent.height;
            frame.height *= extent.height;
            // On a target 400 wide, 0.25 becomes x 100, now measured in the target's unit.
            frame.unit = extent.unit;
        }
        ThrowIfComFailed(page->AddChild(CopyOf(m_images[index].Get()).Get(), nullptr, frame));
    }
}
