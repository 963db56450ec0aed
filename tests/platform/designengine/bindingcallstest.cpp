// What filling a design with one page's data asks of the engine: holders and page areas take
// a content that is drawn but never stored, a page lays out its children as placements and
// draws a bound instance in a child's place, and an element lists its property names.
#include "designenginetestsupport.h"

#include "designengine/fillelement.h"
#include "designengine/holderelements.h"
#include "designengine/pagearea.h"
#include "designengine/placements.h"
#include "designengine/toneprocesses.h"
#include "oleauto/bstr.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <vector>

namespace designenginetest {
namespace {

class BindingCallsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

ComPtr<IDesignElement> PlainFill(std::uint32_t colour)
{
    auto fill = Make<IFillElement>(CLSID_FillElement, IID_IFillElement);
    EXPECT_EQ(fill->PutType(kFillNormal), S_OK);
    EXPECT_EQ(fill->PutOpacity(1.0f), S_OK);
    EXPECT_EQ(fill->PutColours(colour, colour), S_OK);
    return ElementOf(fill.Get());
}

ComPtr<IDesignElement> PageArea(std::int32_t kind, const char16_t* name)
{
    auto area = Make<IPageArea>(CLSID_PageAreaElement, IID_IPageArea);
    EXPECT_EQ(area->PutPageKind(kind), S_OK);
    EXPECT_EQ(area->PutPageName(name), S_OK);
    return ElementOf(area.Get());
}

const qyvImage::TQyvFrame kWholePage{qyvImage::kUnitRelative, 0.0, 0.0, 1.0, 1.0, 0.0};

struct HolderCase {
    const char* name;
    std::function<ComPtr<IDesignElement>()> make;
};

class HolderContentTest : public BindingCallsTest, public ::testing::WithParamInterface<HolderCase> {};

// The content draws in the holder's frame in place of what it shows empty, leaves the stored
// form as it was, and goes again with a null content.
TEST_P(HolderContentTest, DrawsContentThatIsNeverStored)
{
    const ComPtr<IDesignElement> element = GetParam().make();
    auto holder = As<IImageHolder>(element.Get(), IID_IImageHolder);
    const QByteArray stored = DataOf(element.Get());
    const QImage empty = Drawn(element.Get(), 60, 40, 0);

    const ComPtr<IDesignElement> content = PlainFill(0x0000FF);
    ASSERT_EQ(holder->SetContent(content.Get()), S_OK);
    ComPtr<IDesignElement> held;
    EXPECT_EQ(holder->GetContent(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(held.Get(), content.Get());
    EXPECT_EQ(Drawn(element.Get(), 60, 40, 0).pixelColor(30, 20), QColor(255, 0, 0));
    EXPECT_EQ(DataOf(element.Get()), stored);

    ASSERT_EQ(holder->SetContent(nullptr), S_OK);
    EXPECT_EQ(holder->GetContent(held.ReleaseAndGetAddressOf()), S_FALSE);
    EXPECT_EQ(Drawn(element.Get(), 60, 40, 0), empty);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, HolderContentTest,
    ::testing::Values(HolderCase{"Hole", [] { return ElementOf(Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder).Get()); }},
                      HolderCase{"LabeledHolder",
                                 [] { return ElementOf(Make<ILabeledHolder>(CLSID_LabeledHolderElement, IID_ILabeledHolder).Get()); }},
                      HolderCase{"PageArea", [] { return PageArea(3, u"Back"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The holder's tone process works on its content as on an image: a black-and-white hole
// shows a red content grey.
TEST_F(BindingCallsTest, HoleShowsItsContentThroughItsToneProcess)
{
    auto hole = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
    const auto tone = Make<IDesignElement>(CLSID_BlackWhiteProcess, IID_IDesignElement);
    ASSERT_EQ(As<IProcessHolder>(hole.Get(), IID_IProcessHolder)->PutProcess(tone.Get()), S_OK);
    ASSERT_EQ(hole->SetContent(PlainFill(0x0000FF).Get()), S_OK);
    const QColor shown = Drawn(ElementOf(hole.Get()).Get(), 60, 40, 0).pixelColor(30, 20);
    EXPECT_EQ(shown.red(), shown.green());
    EXPECT_EQ(shown.green(), shown.blue());
    EXPECT_LT(shown.red(), 200);
}

// A page area keeps its kind and name through its stored form and, empty, shows only a
// dashed outline: a white inside and an outline with gaps in it.
TEST_F(BindingCallsTest, PageAreaIsStoredAndDrawnAsADashedFrame)
{
    const ComPtr<IDesignElement> reopened = StoredAndReopened(PageArea(7, u"Cover").Get());
    ASSERT_TRUE(reopened);
    auto area = As<IPageArea>(reopened.Get(), IID_IPageArea);
    oleauto::Variant kind, name;
    ASSERT_EQ(area->GetPageKind(kind.Receive()), S_OK);
    ASSERT_EQ(area->GetPageName(name.Receive()), S_OK);
    ASSERT_EQ(kind.vt(), VT_I4);
    EXPECT_EQ(kind.get().lVal, 7);
    ASSERT_EQ(name.vt(), VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(name.get().bstrVal), QStringLiteral("Cover"));

    const QImage drawn = Drawn(reopened.Get(), 200, 100, 10);
    EXPECT_EQ(drawn.pixelColor(100, 50), QColor(Qt::white));
    int dark = 0;
    for (int x = 10; x < 190; ++x)
        dark += std::min(qGray(drawn.pixel(x, 10)), qGray(drawn.pixel(x, 11))) < 128 ? 1 : 0;
    EXPECT_GT(dark, 30);
    EXPECT_LT(dark, 150);
}

// The page's own placement comes first and hosts one placement per child, in order, whose
// object is the child itself; an element that places nothing gives only its own.
TEST_F(BindingCallsTest, PageLaysOutItsChildrenAsPlacements)
{
    const ComPtr<IDesignPage> page = NewPage();
    const ComPtr<IDesignElement> first = PlainFill(0x00FF00);
    const ComPtr<IDesignElement> second = PageArea(1, u"Inner");
    ASSERT_EQ(page->AddChild(first.Get(), u"first", {qyvImage::kUnitRelative, -0.25, 0.0, 0.5, 1.0, 0.0}), S_OK);
    ASSERT_EQ(page->AddChild(second.Get(), u"second", {qyvImage::kUnitRelative, 0.25, 0.0, 0.5, 1.0, 0.0}), S_OK);
    const ComPtr<IDesignElement> pageElement = ElementOf(page.Get());

    const auto list = Make<IPlacementList>(CLSID_PlacementList, IID_IPlacementList);
    const qyvImage::FrameMapping mapping{};
    EXPECT_EQ(pageElement->LayoutPlacements(list.Get(), 1, mapping, kWholePage, kWholePage, 1), E_INVALIDARG);
    ASSERT_EQ(pageElement->LayoutPlacements(list.Get(), 0, mapping, kWholePage, kWholePage, 1), S_OK);
    std::int32_t count = 0;
    ASSERT_EQ(list->GetCount(&count), S_OK);
    ASSERT_EQ(count, 3);
    std::vector<ComPtr<IImageParseItem>> items;
    for (std::int32_t i = 0; i < count; ++i) {
        ComPtr<IUnknown> item;
        ASSERT_EQ(list->GetItem(oleauto::Variant(i).get(), item.ReleaseAndGetAddressOf()), S_OK);
        items.push_back(As<IImageParseItem>(item.Get(), IID_IImageParseItem));
    }
    const std::vector<IDesignElement*> objects{pageElement.Get(), first.Get(), second.Get()};
    for (std::size_t i = 0; i < items.size(); ++i) {
        ComPtr<IImageParseItem> parent;
        items[i]->GetParent(parent.ReleaseAndGetAddressOf());
        EXPECT_EQ(parent.Get(), i == 0 ? nullptr : items[0].Get()) << i;
        ComPtr<IUnknown> object;
        ASSERT_EQ(items[i]->GetObject(object.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(ElementOf(object.Get()).Get(), objects[i]) << i;
    }

    const auto own = Make<IPlacementList>(CLSID_PlacementList, IID_IPlacementList);
    ASSERT_EQ(first->LayoutPlacements(own.Get(), 0, mapping, kWholePage, kWholePage, 1), S_OK);
    ASSERT_EQ(own->GetCount(&count), S_OK);
    EXPECT_EQ(count, 1);
}

// A bound instance draws in its child's place until it is taken away; the child and the
// page's stored form stay as they were, and only a child can have one.
TEST_F(BindingCallsTest, PageDrawsABoundInstanceInItsChildsPlace)
{
    const ComPtr<IDesignPage> page = NewPage();
    const ComPtr<IDesignElement> child = PlainFill(0x00FF00);
    ASSERT_EQ(page->AddChild(child.Get(), u"fill", kWholePage), S_OK);
    const ComPtr<IDesignElement> pageElement = ElementOf(page.Get());
    const QByteArray stored = DataOf(pageElement.Get());

    const ComPtr<IDesignElement> instance = PlainFill(0xFF0000);
    ASSERT_EQ(page->BindInstance(Object(child.Get()).get(), instance.Get()), S_OK);
    EXPECT_EQ(Drawn(pageElement.Get(), 40, 40, 0).pixelColor(20, 20), QColor(0, 0, 255));
    EXPECT_EQ(DataOf(pageElement.Get()), stored);
    EXPECT_EQ(page->BindInstance(Object(instance.Get()).get(), child.Get()), E_INVALIDARG);

    ASSERT_EQ(page->BindInstance(Index(0).get(), nullptr), S_OK);
    EXPECT_EQ(Drawn(pageElement.Get(), 40, 40, 0).pixelColor(20, 20), QColor(0, 255, 0));
}

// Names come in name order, one at a time, as a snapshot of the element's properties; the
// identity interface gives and takes the element's own identity.
TEST_F(BindingCallsTest, ElementListsItsPropertyNamesAndAnswersItsIdentity)
{
    const ComPtr<IDesignElement> element = PlainFill(0);
    ASSERT_EQ(element->SetProperty(u"color2field", oleauto::Variant(QStringLiteral("B")).get()), S_OK);
    ASSERT_EQ(element->SetProperty(u"color1field", oleauto::Variant(QStringLiteral("A")).get()), S_OK);
    ComPtr<IEnumPropertyNames> names;
    ASSERT_EQ(element->EnumPropertyNames(names.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(element->RemoveProperty(u"color2field"), S_OK);
    BSTR name = nullptr;
    EXPECT_EQ(names->Next(2, &name, nullptr), E_INVALIDARG);
    QStringList seen;
    std::uint32_t fetched = 0;
    while (names->Next(1, &name, &fetched) == S_OK) {
        EXPECT_EQ(fetched, 1u);
        seen.append(oleauto::ToQString(name));
        SysFreeString(name);
    }
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(seen, QStringList({QStringLiteral("color1field"), QStringLiteral("color2field")}));

    auto identity = As<IElementIdentity>(element.Get(), IID_IElementIdentity);
    const ElementIdentity given{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(identity->SetIdentity(given), S_OK);
    ElementIdentity read{};
    ASSERT_EQ(element->GetIdentity(&read), S_OK);
    EXPECT_EQ(read, given);
}

} // namespace
} // namespace designenginetest
