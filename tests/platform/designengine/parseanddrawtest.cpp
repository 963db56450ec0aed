// What the composite control and the render devices ask of a page: its parse into items
// with device frames, and drawing with a colour-matching call before each element.
#include "designenginetestsupport.h"

#include "com/classregistry.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/parseitems.h"
#include "imaging/icmdraw.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace designenginetest {
namespace {

using qyvImage::TQyvFrame;

class PageParseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

// The collection hands out plain IUnknown pointers for a zero-based index, so the item interface
// has to be queried for.
ComPtr<IImageParseItem> ItemAt(IImageItemCollection* items, std::int32_t index)
{
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(items->GetItem(oleauto::Variant(index).get(), unknown.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IImageParseItem> item;
    EXPECT_EQ(unknown->QueryInterface(IID_IImageParseItem, reinterpret_cast<void**>(item.ReleaseAndGetAddressOf())), S_OK);
    return item;
}

// The item's own frame must come back exactly, so its written form is compared. The device frame
// is the result of arithmetic and gets a small tolerance, except for the rotation, which is passed
// through unchanged. The unit of the expected device frame is not looked at, so callers pass 0
// there.
void ExpectFrame(IImageParseItem* item, const TQyvFrame& frame, const TQyvFrame& device)
{
    TQyvFrame got;
    ASSERT_EQ(item->GetFrame(&got), S_OK);
    EXPECT_EQ(qyvImage::WriteFrame(got), qyvImage::WriteFrame(frame));
    ASSERT_EQ(item->GetDeviceFrame(&got), S_OK);
    EXPECT_EQ(got.unit, qyvImage::kUnitPixels);
    EXPECT_NEAR(got.x, device.x, 1e-9);
    EXPECT_NEAR(got.y, device.y, 1e-9);
    EXPECT_NEAR(got.width, device.width, 1e-9);
    EXPECT_NEAR(got.height, device.height, 1e-9);
    EXPECT_EQ(got.rotation, device.rotation);
}

TEST_F(PageParseTest, GivesTheRootAndEachChildWithItsDeviceFrame)
{
    ComPtr<IDesignPage> page = NewPage();
    ASSERT_EQ(ElementOf(page.Get())->SetExtent({qyvImage::kUnitInches, 4.0, 2.0, 0.0}), S_OK);
    ComPtr<IDesignElement> photo = NewBitmapElement(1, 1, Qt::red);
    const TQyvFrame photoFrame{qyvImage::kUnitInches, 1.0, 1.0, 2.0, 2.0, 0.125};
    const TQyvFrame logoFrame{qyvImage::kUnitRelative, 0.25, 0.0, 0.5, 0.5, 0.0};
    ASSERT_EQ(page->AddChild(photo.Get(), u"photo", photoFrame), S_OK);
    ASSERT_EQ(page->AddChild(NewBitmapElement(1, 1, Qt::blue).Get(), u"logo", logoFrame), S_OK);

    // Frames give their centre first, then their size. This one is centred at (2, 1) and 4 by 2
    // inches, the size of the page, and lands on 400 by 200 pixels: 100 pixels to the inch.
    const TQyvFrame composite{qyvImage::kUnitInches, 2.0, 1.0, 4.0, 2.0, 0.0};
    qyvImage::FrameMapping mapping;
    mapping.Init(composite, qyvImage::DeviceRect{0, 0, 400, 200});
    ComPtr<IImageItemCollection> items;
    ASSERT_EQ(CoCreateInstance(CLSID_ImageItemCollection, nullptr, CLSCTX_ALL, IID_IImageItemCollection,
                               reinterpret_cast<void**>(items.ReleaseAndGetAddressOf())),
              S_OK);
    ComPtr<IImageParse> parse;
    ASSERT_EQ(page->QueryInterface(IID_IImageParse, reinterpret_cast<void**>(parse.ReleaseAndGetAddressOf())), S_OK);
    // Without flags the call is refused. The same collection is used for the next call, so the
    // count of 3 also shows that the refused one added nothing.
    EXPECT_EQ(parse->Parse(mapping, composite, ParseParameters{}, 0, items.Get()), E_INVALIDARG);
    ASSERT_EQ(parse->Parse(mapping, composite, ParseParameters{}, kParseTopLevel | kParseDeviceFrames, items.Get()), S_OK);

    std::int32_t count = 0;
    ASSERT_EQ(items->GetCount(&count), S_OK);
    ASSERT_EQ(count, 3);
    ComPtr<IImageParseItem> root = ItemAt(items.Get(), 0);
    ComPtr<IImageParseItem> parent;
    // The root item has no parent, which is reported with S_FALSE and not with an error.
    EXPECT_EQ(root->GetParent(parent.ReleaseAndGetAddressOf()), S_FALSE);
    ExpectFrame(root.Get(), composite, {0, 200, 100, 400, 200, 0});

    ComPtr<IImageParseItem> first = ItemAt(items.Get(), 1);
    ASSERT_EQ(first->GetParent(parent.ReleaseAndGetAddressOf()), S_OK);
    // The parent is the very item that stands at index 0 of the collection, not another object
    // describing the page.
    EXPECT_EQ(parent.Get(), root.Get());
    ComPtr<IUnknown> object;
    ASSERT_EQ(first->GetObject(object.ReleaseAndGetAddressOf()), S_OK);
    // The item refers to the element that was added to the page, not to a copy of it.
    EXPECT_EQ(object.Get(), static_cast<IUnknown*>(photo.Get()));
    // At 100 pixels to the inch, the centre (1, 1) becomes (100, 100) and the size 2 by 2 becomes
    // 200 by 200.
    ExpectFrame(first.Get(), photoFrame, {0, 100, 100, 200, 200, 0.125});
    // A relative frame lands as a share of the page about its centre.
    ExpectFrame(ItemAt(items.Get(), 2).Get(), logoFrame, {0, 300, 100, 200, 100, 0});

    // Removal closes the gap: with two items left, the valid indexes are 0 and 1, so index 2,
    // valid a moment ago, is refused below.
    EXPECT_EQ(items->RemoveItem(oleauto::Variant(std::int32_t(1)).get()), S_OK);
    ASSERT_EQ(items->GetCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(items->RemoveItem(oleauto::Variant(std::int32_t(2)).get()), E_INVALIDARG);
}

// Records the elements it is asked to prepare; fails on the one it is told to.
class PrepareLog final : public MultiInterfaceObject<qyvImage::IRenderIcmCallback> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, this}, {qyvImage::IID_IRenderIcmCallback, this}}, riid, ppv);
    }
    HRESULT PrepareItem(QPainter* painter, IUnknown* item) override
    {
        EXPECT_NE(painter, nullptr);
        // The element is logged before the answer is chosen, so the one that fails is in the log
        // too.
        prepared.push_back(item);
        return item == failOn ? E_ACCESSDENIED : S_OK;
    }

    // These pointers hold no reference and serve only for comparing addresses. The test keeps its
    // elements alive for as long as it reads the log.
    std::vector<IUnknown*> prepared;
    IUnknown* failOn = nullptr;
};

TEST_F(PageParseTest, ColourManagedDrawingPreparesEachElementBeforeItDraws)
{
    ComPtr<IDesignPage> page = NewPage();
    ASSERT_EQ(ElementOf(page.Get())->SetExtent({qyvImage::kUnitInches, 4.0, 2.0, 0.0}), S_OK);
    ComPtr<IDesignElement> left = NewBitmapElement(1, 1, Qt::red);
    ComPtr<IDesignElement> inner = NewBitmapElement(1, 1, Qt::green);
    ComPtr<IDesignElement> last = NewBitmapElement(1, 1, Qt::blue);
    // The nested page shows that drawing goes down into blocks. Its inner element gets a call of
    // its own, while the block itself appears nowhere in the expected log.
    ComPtr<IDesignPage> nested = NewPage();
    ASSERT_EQ(nested->AddChild(inner.Get(), u"inner", {}), S_OK);
    ASSERT_EQ(page->AddChild(left.Get(), u"left", {3, 1, 1, 2, 2, 0}), S_OK);
    ASSERT_EQ(page->AddChild(ElementOf(nested.Get()).Get(), u"block", {3, 3, 1, 2, 2, 0}), S_OK);
    ASSERT_EQ(page->AddChild(last.Get(), u"last", {3, 3.5, 0.5, 1, 1, 0}), S_OK);

    ComPtr<qyvImage::IColorManagedDraw> draw;
    ASSERT_EQ(page->QueryInterface(qyvImage::IID_IColorManagedDraw, reinterpret_cast<void**>(draw.ReleaseAndGetAddressOf())), S_OK);
    QImage target(400, 200, QImage::Format_RGB32);
    target.fill(Qt::white);
    ComPtr<PrepareLog> log;
    log.Attach(new PrepareLog);
    {
        // The painter has its own scope because it must have finished before the pixels are read,
        // and because an image can take only one active painter at a time.
        QPainter painter(&target);
        ASSERT_EQ(draw->DrawColorManaged(&painter, QRectF(0, 0, 400, 200), log.Get()), S_OK);
    }
    EXPECT_EQ(log->prepared, (std::vector<IUnknown*>{left.Get(), inner.Get(), last.Get()}));
    // At 100 pixels to the page's unit, the block covers x from 200 to 400 over the full height
    // and "last" only x from 300 to 400, y from 0 to 100. The pixel (300, 150) lies in the block
    // and below "last", so the inner element's green must show.
    EXPECT_EQ(QColor(target.pixel(300, 150)), QColor(Qt::green));

    log->prepared.clear();
    log->failOn = inner.Get();
    QPainter painter(&target);
    // The callback's own error code comes back to the caller, and the drawing stops there: "last"
    // is never prepared.
    EXPECT_EQ(draw->DrawColorManaged(&painter, QRectF(0, 0, 400, 200), log.Get()), E_ACCESSDENIED);
    EXPECT_EQ(log->prepared, (std::vector<IUnknown*>{left.Get(), inner.Get()}));
}

} // namespace
} // namespace designenginetest
