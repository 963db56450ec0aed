/*
 * Answers in which colour space an item's pixels lie, with one class for each way of deciding it.
 * DocSourceSpace uses one image set for whatever is drawn, ImageSourceSpace reads the set from the
 * item, and sRgbSourceSpace ignores the item. Spaces of a document come from its DocumentIcmCache,
 * while OwnSrgb serves where there is no document. GetSourceHColorSpace turns the answer into the
 * logical colour space that a device context takes.
 */
#include "render/icmsourcespace.h"

#include "render/colorspace.h"
#include "render/documenticmcache.h"
#include "render/renderlog.h"

#include "designengine/designelement.h"
#include "designengine/graphicelements.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <optional>

namespace {

// Where the group page notes the image set of the picture it places in an element.
constexpr char16_t kImageSetProperty[] = u"_Tavik_IcmTransform";

[[noreturn]] void Fail(HRESULT hr, const char* what)
{
    qCWarning(lcRender) << "cannot read the image set of an item:" << what << Qt::hex << hr;
    throw CMyException(hr, what, __FILE__, __LINE__);
}

// The interface, or none when the item has not got it; any other failure throws.
template <class Interface>
ComPtr<Interface> Query(IUnknown* item, REFIID iid, const char* what)
{
    ComPtr<Interface> found;
    const HRESULT hr = item->QueryInterface(iid, reinterpret_cast<void**>(found.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return nullptr;
    if (FAILED(hr))
        Fail(hr, what);
    return found;
}

// The image set a picture element names; none for any other item, or an element naming
// none (no property, 0, or a value that is not a number).
std::optional<std::int32_t> ImageSetOf(IUnknown* item)
{
    // Tested before the property is read, so that a design element which is not a picture counts
    // as naming no set.
    if (!item || !Query<IBitmapGraphic>(item, IID_IBitmapGraphic, "IBitmapGraphic"))
        return std::nullopt;
    const ComPtr<IDesignElement> element = Query<IDesignElement>(item, IID_IDesignElement, "IDesignElement");
    if (!element)
        return std::nullopt;
    oleauto::Variant value;
    if (const HRESULT hr = element->GetProperty(kImageSetProperty, value.Receive()); FAILED(hr))
        Fail(hr, "GetProperty");
    if (value.vt() == VT_EMPTY)
        return std::nullopt;
    // The text "7" converts to set 7, whereas text that is no number is a type mismatch and names
    // no set. Other failures, such as a number too large for 32 bits, throw.
    const HRESULT converted = value.ChangeType(VT_I4);
    if (converted == DISP_E_TYPEMISMATCH)
        return std::nullopt;
    if (FAILED(converted))
        Fail(converted, "VariantChangeType");
    const std::int32_t imageSet = value.get().lVal;
    return imageSet != 0 ? std::optional(imageSet) : std::nullopt;
}

} // namespace

IcmSourceSpace::~IcmSourceSpace() = default;

bool IcmSourceSpace::IsSpace(IUnknown* item, const ColorSpace* space)
{
    if (!space) {
        qCWarning(lcRender) << "an item's colour space is compared with none";
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    }
    // Compared by the spaces' data and not by pointer, so two objects made separately from equal
    // data count as the same space.
    const std::shared_ptr<ColorSpace> own = GetSpace(item);
    return own && own->GetData().Equals(space->GetData());
}

const std::shared_ptr<ColorSpace>& IcmSourceSpace::OwnSrgb()
{
    // Returned by reference to the member, so a caller that outlives this source has to copy the
    // shared pointer.
    if (!m_srgb)
        m_srgb = StandardColorSpace(1);
    return m_srgb;
}

DocSourceSpace::DocSourceSpace(CTheDocument& document)
    : m_cache(DocumentIcmCache::forDocument(document))
{
}

std::shared_ptr<ColorSpace> DocSourceSpace::GetSpace(IUnknown*)
{
    return m_cache->getDocumentSpace(m_imageSet);
}

ImageSourceSpace::ImageSourceSpace(CTheDocument* document)
    : m_cache(document ? DocumentIcmCache::forDocument(*document) : nullptr)
{
}

std::shared_ptr<ColorSpace> ImageSourceSpace::GetSpace(IUnknown* item)
{
    if (!m_cache)
        return OwnSrgb();
    const std::optional<std::int32_t> imageSet = ImageSetOf(item);
    return imageSet ? m_cache->getDocumentSpace(*imageSet) : m_cache->getSrgbSpace();
}

std::shared_ptr<ColorSpace> sRgbSourceSpace::GetSpace(IUnknown*)
{
    return OwnSrgb();
}

const icm::LogicalColorSpace* GetSourceHColorSpace(IcmSourceSpace& source, IUnknown* item)
{
    // This local reference ends on return: the pointer handed back holds only while something else
    // keeps the space.
    const std::shared_ptr<ColorSpace> space = source.GetSpace(item);
    return space ? space->GetHColorSpace(GetColorManagementSettings().Intent) : nullptr;
}
