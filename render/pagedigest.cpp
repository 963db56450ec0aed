#include "render/pagedigest.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "designengine/designpage.h"
#include "designengine/graphicelements.h"
#include "designengine/holderelements.h"
#include "designengine/imageitem.h"
#include "designengine/parseitems.h"
#include "designengine/toneprocesses.h"
#include "document/subjects/bitmapkey.h"
#include "foundation/archive/md5.h"
#include "foundation/errors/myexception.h"
#include "oleauto/variantvalue.h"
#include "render/interfacequery.h"
#include "render/page.h"
#include "render/rendercontext.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// The byte encoding the digest is fed with: fixed little-endian records, so that the same
// layout gives the same digest on every machine.
class DigestFeed {
public:
    explicit DigestFeed(MD5Context& state)
        : m_state(state)
    {
    }

    // The text and its terminating zero.
    void Prefix(std::string_view text) { m_state.Update(text.data(), text.size() + 1); }
    // The unit kind and the five numbers; the reserved bytes after the unit are left out.
    void Frame(const qyvImage::TQyvFrame& frame)
    {
        const qyvImage::FrameBytes bytes = qyvImage::WriteFrame(frame);
        m_state.Update(bytes.data(), 4);
        m_state.Update(bytes.data() + 8, bytes.size() - 8);
    }
    // A target of one frame: its kind and the whole frame record.
    void OneFrameTarget(const qyvImage::TQyvFrame& frame)
    {
        Value(std::uint32_t(RenderTarget::kOneFrame));
        const qyvImage::FrameBytes bytes = qyvImage::WriteFrame(frame);
        m_state.Update(bytes.data(), bytes.size());
    }
    // The fit mode and the bytes after the reserved word.
    void Placement(const FittingRecord& record)
    {
        m_state.Update(record.data(), 4);
        m_state.Update(record.data() + 8, record.size() - 8);
    }
    void Identity(const ElementIdentity& identity) { m_state.Update(identity.data(), identity.size()); }
    void Value(std::uint32_t value)
    {
        const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
            std::uint8_t(value >> 24)};
        m_state.Update(bytes, sizeof bytes);
    }
    void Value(float value) { Value(std::bit_cast<std::uint32_t>(value)); }

private:
    MD5Context& m_state;
};

// What a held picture is: the digest of its shape and pixel lines, so that the same picture
// loaded twice is the same content and any change of a pixel is another. The lines alone do
// not tell a picture from the same pixels in another shape.
ElementIdentity PictureIdentity(qyvImage::IImage* image)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    ThrowIfComFailed(image->GetWidth(&width));
    ThrowIfComFailed(image->GetHeight(&height));
    MD5Context lines;
    DigestFeed shape(lines);
    shape.Value(std::uint32_t(width));
    shape.Value(std::uint32_t(height));
    ElementIdentity identity{};
    if (!AddBitmapLines(lines, image))
        ThrowComError(E_UNEXPECTED);
    lines.Final(identity);
    return identity;
}

// The picture of the mask an element keeps, or zeros without one: another mask cuts another
// shape out of the same photo.
ElementIdentity MaskIdentity(IUnknown* element)
{
    const auto masked = Query<IMaskHolder>(element, IID_IMaskHolder);
    if (!masked)
        return {};
    ComPtr<IUnknown> mask;
    ThrowIfComFailed(masked->GetMask(mask.ReleaseAndGetAddressOf()));
    const auto picture = Query<qyvImage::IImage>(mask.Get(), qyvImage::IID_IImage);
    return picture ? PictureIdentity(picture.Get()) : ElementIdentity{};
}

// The digest of everything the element stores; zeros for an object that stores nothing.
ElementIdentity StoredFormIdentity(IUnknown* element)
{
    const auto data = Query<IElementData>(element, IID_IElementData);
    if (!data)
        return {};
    QByteArray bytes;
    ThrowIfComFailed(data->SaveData(&bytes));
    return MD5OfByteArray(bytes);
}

// What an element draws once a page's data is bound into it. Its identity says so only where
// the binding renews it: the photo a group page places, the rows of names it fills in and a
// picture taken from another page's fields keep the identity of what they were made from.
// A picture element gives its pixels, its mask and the rest of its stored form (window,
// fit, properties, effects) apart, so that the photo is not encoded for its digest; any
// other element gives its stored form, which holds its texts, names, colours and codes.
void FeedDrawnContent(DigestFeed& feed, IUnknown* element)
{
    feed.Prefix("content/");
    const auto bitmap = Query<IBitmapGraphic>(element, IID_IBitmapGraphic);
    if (!bitmap) {
        feed.Identity(StoredFormIdentity(element));
        return;
    }
    ComPtr<qyvImage::IImage> picture;
    ThrowIfComFailed(bitmap->GetBitmap(picture.ReleaseAndGetAddressOf()));
    feed.Identity(picture ? PictureIdentity(picture.Get()) : ElementIdentity{});
    feed.Identity(MaskIdentity(element));
    const auto design = Query<IDesignElement>(element, IID_IDesignElement);
    if (!design)
        return;
    ComPtr<IDesignElement> copy;
    ThrowIfComFailed(design->Clone(copy.ReleaseAndGetAddressOf()));
    const auto bare = Query<IBitmapGraphic>(copy.Get(), IID_IBitmapGraphic);
    if (!bare)
        ThrowComError(E_NOINTERFACE);
    ThrowIfComFailed(bare->SetBitmap(nullptr));
    feed.Identity(StoredFormIdentity(copy.Get()));
}

template <class Tone> void FeedToneValues(DigestFeed& feed, Tone& tone)
{
    float gamma = 1.0f;
    float contrast = 0.0f;
    ThrowIfComFailed(tone.GetDensityGamma(&gamma));
    ThrowIfComFailed(tone.GetContrastFactor(&contrast));
    feed.Value(gamma);
    feed.Value(contrast);
}

// The holder's tone process, when it has one: its kind and every value that changes its look.
void FeedToneProcess(DigestFeed& feed, IUnknown* holder)
{
    const auto processes = Query<IProcessHolder>(holder, IID_IProcessHolder);
    ComPtr<IDesignElement> process;
    if (!processes || FAILED(processes->GetProcess(process.ReleaseAndGetAddressOf())) || !process)
        return;
    if (const auto sepia = Query<ISepiaProcess>(process.Get(), IID_ISepiaProcess)) {
        const auto tone = Query<ISepiaTone>(process.Get(), IID_ISepiaTone);
        if (!tone)
            ThrowComError(E_NOINTERFACE);
        std::uint16_t hue = 0;
        float strength = 0.0f;
        ThrowIfComFailed(sepia->GetHue(&hue));
        ThrowIfComFailed(tone->GetStrength(&strength));
        feed.Prefix("sepia-filter,");
        feed.Value(std::uint32_t(hue));
        feed.Value(strength);
        FeedToneValues(feed, *tone.Get());
    } else if (const auto bw = Query<IBlackWhiteTone>(process.Get(), IID_IBlackWhiteTone)) {
        feed.Prefix("bw-filter,");
        FeedToneValues(feed, *bw.Get());
    } else if (const auto cross = Query<ICrossProcess>(process.Get(), IID_ICrossProcess)) {
        float saturation = 0.0f;
        ThrowIfComFailed(cross->GetSaturationFactor(&saturation));
        feed.Prefix("e6xp-filter,");
        feed.Value(saturation);
        FeedToneValues(feed, *cross.Get());
    }
}

// An element seen by its frames and identity.
void FeedItem(DigestFeed& feed, IUnknown* element, const qyvImage::TQyvFrame& drawFrame)
{
    const auto design = Query<IDesignElement>(element, IID_IDesignElement);
    ElementIdentity identity{};
    if (design)
        ThrowIfComFailed(design->GetIdentity(&identity));
    feed.Prefix("item/");
    feed.Frame(drawFrame);
    feed.OneFrameTarget(drawFrame);
    feed.Identity(identity);
}

// Whether two axis-aligned pixel frames share an area: frames that only touch share none.
bool Overlap(const qyvImage::TQyvFrame& a, const qyvImage::TQyvFrame& b)
{
    const qyvImage::FrameExtent first = a.BoundingFrame().GetExtent();
    const qyvImage::FrameExtent second = b.BoundingFrame().GetExtent();
    const double width = std::min(first.right, second.right) - std::max(first.left, second.left);
    const double height = std::min(first.bottom, second.bottom) - std::max(first.top, second.top);
    return width > 0.0 && height > 0.0;
}

} // namespace

void DigestDesignItems(IDesignElement* item, const qyvImage::TQyvFrame& frame, const qyvImage::TQyvFrame& target,
    MD5Context& state)
{
    const qyvImage::DeviceRect device{0, 0, std::int32_t(std::trunc(target.width)), std::int32_t(std::trunc(target.height))};
    RenderContext context;
    InitRenderContext(context, device);
    context.mapping.Init(target, device);
    const qyvImage::TQyvFrame deviceFrame{qyvImage::kUnitPixels, device.right / 2.0, device.bottom / 2.0,
        double(device.right), double(device.bottom), 0.0};

    ComPtr<IUnknown> created;
    ThrowIfComFailed(CoCreateInstance(CLSID_ImageItemCollection, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
        reinterpret_cast<void**>(created.ReleaseAndGetAddressOf())));
    const auto placements = Query<IImageItemCollection>(created.Get(), IID_IImageItemCollection);
    if (!placements)
        throw CMyException(E_NOINTERFACE, "E_NOINTERFACE");

    // Only composites lay elements out; anything else places nothing of its own.
    const auto layout = Query<IImageParse>(item, IID_IImageParse);
    if (!layout)
        return;
    ThrowIfComFailed(layout->Parse(context.mapping, frame, ParseParameters{0, frame},
        kParseTopLevel | kParseDeviceFrames, placements.Get()));

    DigestFeed feed(state);
    std::int32_t count = 0;
    ThrowIfComFailed(placements->GetCount(&count));
    for (std::int32_t i = 0; i < count; ++i) {
        ComPtr<IUnknown> entry;
        ThrowIfComFailed(placements->GetItem(oleauto::Variant(i).get(), entry.ReleaseAndGetAddressOf()));
        const auto placement = Query<IImageParseItem>(entry.Get(), IID_IImageParseItem);
        if (!placement)
            ThrowComError(E_POINTER);
        ComPtr<IImageParseItem> host;
        ComPtr<IUnknown> element;
        ThrowIfComFailed(placement->GetParent(host.ReleaseAndGetAddressOf()));
        ThrowIfComFailed(placement->GetObject(element.ReleaseAndGetAddressOf()));
        if (!host || !element)
            continue;
        qyvImage::TQyvFrame placed;
        ThrowIfComFailed(placement->GetDeviceFrame(&placed));
        if (!Overlap(deviceFrame, placed))
            continue;
        qyvImage::TQyvFrame drawFrame;
        ThrowIfComFailed(placement->GetFrame(&drawFrame));

        if (const auto composite = Query<IDesignPage>(element.Get(), IID_IDesignPage)) {
            feed.Prefix("composite/");
            feed.Frame(drawFrame);
            feed.OneFrameTarget(drawFrame);
            DigestDesignItems(Query<IDesignElement>(element.Get(), IID_IDesignElement).Get(), frame, target, state);
        } else if (const auto holder = Query<IImageHolder>(element.Get(), IID_IImageHolder)) {
            FittingRecord fitting{};
            ThrowIfComFailed(holder->GetFitting(&fitting));
            // A page's data fills a holder with an element, drawn in place of any image the
            // template left in it: binding gave the holder an identity made from that
            // element's, and what the element draws, fitted as the holder fits, is fed too.
            ComPtr<IDesignElement> bound;
            ThrowIfComFailed(holder->GetContent(bound.ReleaseAndGetAddressOf()));
            if (bound) {
                FeedItem(feed, element.Get(), drawFrame);
                feed.Placement(fitting);
                FeedDrawnContent(feed, bound.Get());
                FeedToneProcess(feed, element.Get());
                continue;
            }
            ComPtr<qyvImage::IImage> content;
            ThrowIfComFailed(holder->GetImage(content.ReleaseAndGetAddressOf()));
            if (!content)
                continue;
            feed.Prefix("holder/");
            feed.Frame(drawFrame);
            feed.OneFrameTarget(drawFrame);
            feed.Placement(fitting);
            feed.Identity(PictureIdentity(content.Get()));
            FeedToneProcess(feed, element.Get());
            feed.Identity(MaskIdentity(element.Get()));
        } else {
            FeedItem(feed, element.Get(), drawFrame);
            FeedDrawnContent(feed, element.Get());
        }
    }
}

PageDigest ComputePageDigest(CPage& page, const qyvImage::TQyvFrame& target)
{
    const ComPtr<IDesignElement> root = page.GetRootItem(CPage::kLevelPreview);
    if (!root)
        return {};
    PageExtent size;
    ThrowIfComFailed(root->GetExtent(&size));
    const qyvImage::TQyvFrame frame{size.unit, size.width / 2, size.height / 2, size.width, size.height, 0.0};
    const bool pageFrame = target.x == 0.0 && target.y == 0.0 && target.width == 1.0 && target.height == 1.0
        && target.rotation == 0.0;
    const qyvImage::TQyvFrame& seen = pageFrame ? frame : target;
    MD5Context state;
    // The same elements seen through another part of the page, or at another size or turn,
    // are another picture: each piece of a cut page is one of its own.
    DigestFeed feed(state);
    feed.Prefix("target/");
    feed.Frame(seen);
    DigestDesignItems(root.Get(), frame, seen, state);
    PageDigest digest{};
    state.Final(digest);
    return digest;
}
