// The entry of a design's data binding: which binder an element gets, how a group's placed
// elements are bound through copies in their place, and what is left alone.
#include "platform/designengine/designenginetestsupport.h"
#include "recordingsource.h"

#include "com/errorinfo.h"
#include "com/multiinterfaceobject.h"
#include "designengine/barcodeelements.h"
#include "designengine/holderelements.h"
#include "designengine/parseitems.h"
#include "designengine/placements.h"
#include "foundation/errors/myexception.h"
#include "oleauto/bstr.h"
#include "render/designbindcaches.h"
#include "render/designbinding.h"
#include "render/pagedigest.h"
#include "testpage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace designenginetest;
using rendertest::Picture;
using rendertest::PictureValue;
using rendertest::RecordingSource;

const qyvImage::TQyvFrame kWholePage{qyvImage::kUnitRelative, 0.0, 0.0, 1.0, 1.0, 0.0};
const ElementIdentity kTemplateIdentity{1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 121, 98, 219};

ComPtr<IDesignElement> QrCode(const char16_t* text)
{
    auto code = Make<IQrCodeElement>(CLSID_QrCodeElement, IID_IQrCodeElement);
    EXPECT_EQ(code->PutText(text), S_OK);
    return ElementOf(code.Get());
}

QString TextOf(IDesignElement* code)
{
    BSTR text = nullptr;
    EXPECT_EQ(As<IQrCodeElement>(code, IID_IQrCodeElement)->GetText(&text), S_OK);
    const QString result = oleauto::ToQString(text);
    SysFreeString(text);
    return result;
}

ComPtr<IDesignPage> PageOf(std::vector<ComPtr<IDesignElement>> children)
{
    const ComPtr<IDesignPage> page = NewPage();
    EXPECT_EQ(ElementOf(page.Get())->SetExtent({qyvImage::kUnitMillimetres, 100.0, 100.0, 0.0}), S_OK);
    for (const auto& child : children)
        EXPECT_EQ(page->AddChild(child.Get(), u"child", kWholePage), S_OK);
    return page;
}

std::vector<QString> KeysAsked(const RecordingSource& source)
{
    std::vector<QString> keys;
    for (const auto& request : source.requests)
        keys.push_back(request.key);
    return keys;
}

// A group whose layout hands out the placements it was given, as a group of another
// engine's making might: the test decides which have a host.
class HandedOutGroup final : public MultiInterfaceObject<IDesignElement> {
public:
    std::vector<ComPtr<IImageParseItem>> placements;

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_IUnknown && riid != IID_IDesignElement) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IDesignElement*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT GetIdentity(ElementIdentity*) override { return E_NOTIMPL; }
    HRESULT SetIdentity(const ElementIdentity&) override { return E_NOTIMPL; }
    HRESULT GetExtent(PageExtent* extent) override
    {
        *extent = {qyvImage::kUnitMillimetres, 50.0, 20.0, 0.0};
        return S_OK;
    }
    HRESULT SetExtent(const PageExtent&) override { return E_NOTIMPL; }
    HRESULT GetFitMode(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT PutFitMode(std::int32_t) override { return E_NOTIMPL; }
    HRESULT Clone(IDesignElement**) override { return E_NOTIMPL; }
    HRESULT SetProperty(const char16_t*, const VARIANT&) override { return E_NOTIMPL; }
    HRESULT GetProperty(const char16_t*, VARIANT*) override { return E_NOTIMPL; }
    HRESULT RemoveProperty(const char16_t*) override { return E_NOTIMPL; }
    HRESULT EnumPropertyNames(IEnumPropertyNames**) override { return E_NOTIMPL; }
    HRESULT Draw(QPainter*, const QRectF&) override { return S_FALSE; }
    HRESULT IsReadOnly(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT LayoutPlacements(IPlacementList* list, std::int32_t, const qyvImage::FrameMapping&, const qyvImage::TQyvFrame&,
                             const qyvImage::TQyvFrame&, std::int32_t) override
    {
        for (const auto& placement : placements) {
            const HRESULT hr = list->AddItem(placement.Get());
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }

private:
    ~HandedOutGroup() override = default;
};

ComPtr<IImageParseItem> Placement(IImageParseItem* host, IUnknown* element)
{
    ComPtr<IImageParseItem> item;
    EXPECT_EQ(CreateParseItem(host, element, kWholePage, kWholePage, item.ReleaseAndGetAddressOf()), S_OK);
    return item;
}

class DesignBindingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
    RecordingSource source;
};

// A labeled holder is a hole too, but is bound by its label, not as the page's own picture.
TEST_F(DesignBindingTest, LabeledHolderIsBoundByItsLabel)
{
    const ComPtr<IDesignElement> own = Picture(kTemplateIdentity);
    const ComPtr<IDesignElement> labeled = Picture(kTemplateIdentity);
    source.Set(QString(), PictureValue(own.Get()));
    source.Set(QStringLiteral("Class"), PictureValue(labeled.Get()));
    auto holder = Make<ILabeledHolder>(CLSID_LabeledHolderElement, IID_ILabeledHolder);
    ASSERT_EQ(holder->PutLabel(oleauto::Variant(QStringLiteral("Class")).get()), S_OK);
    BindDesignData(ElementOf(holder.Get()).Get(), &source, false);
    ComPtr<IDesignElement> content;
    As<IImageHolder>(holder.Get(), IID_IImageHolder)->GetContent(content.ReleaseAndGetAddressOf());
    EXPECT_EQ(content.Get(), labeled.Get());
    EXPECT_EQ(KeysAsked(source), std::vector<QString>{QStringLiteral("Class")});
}

// A group without placed elements asks nothing and stays as it was.
TEST_F(DesignBindingTest, EmptyGroupBindsNothing)
{
    const ComPtr<IDesignElement> page = ElementOf(PageOf({}).Get());
    const QByteArray before = DataOf(page.Get());
    BindDesignData(page.Get(), &source, true);
    EXPECT_TRUE(source.requests.empty());
    EXPECT_EQ(DataOf(page.Get()), before);
}

// A placement without a host is passed over; the placements after it are still bound.
TEST_F(DesignBindingTest, PlacementWithoutHostIsSkipped)
{
    const ComPtr<IDesignElement> orphan = QrCode(u"@Orphan");
    const ComPtr<IDesignElement> placed = QrCode(u"@Placed");
    const ComPtr<IDesignPage> host = PageOf({orphan, placed});
    ComPtr<HandedOutGroup> group;
    group.Attach(new HandedOutGroup);
    const ComPtr<IImageParseItem> root = Placement(nullptr, host.Get());
    group->placements = {root, Placement(nullptr, orphan.Get()), Placement(root.Get(), placed.Get())};
    source.Set(QStringLiteral("Placed"), oleauto::Variant(QStringLiteral("P-1")));
    BindDesignData(group.Get(), &source, false);
    EXPECT_EQ(KeysAsked(source), std::vector<QString>{QStringLiteral("Placed")});
}

// Placed elements are bound one level deep: a group inside the group is left as it is.
TEST_F(DesignBindingTest, GroupPlacedInAGroupStaysUnchanged)
{
    const ComPtr<IDesignElement> inner = ElementOf(PageOf({QrCode(u"@First")}).Get());
    const QByteArray before = DataOf(inner.Get());
    source.Set(QStringLiteral("First"), oleauto::Variant(QStringLiteral("Ann")));
    BindDesignData(ElementOf(PageOf({inner}).Get()).Get(), &source, false);
    EXPECT_TRUE(source.requests.empty());
    EXPECT_EQ(DataOf(inner.Get()), before);
}

// The group draws its child's bound copy; the child itself keeps its text and identity, so
// that the design can be bound again for the next page.
TEST_F(DesignBindingTest, PlacedChildIsBoundThroughItsCopy)
{
    const ComPtr<IDesignElement> child = QrCode(u"@First");
    ASSERT_EQ(child->SetIdentity(kTemplateIdentity), S_OK);
    const ComPtr<IDesignElement> page = ElementOf(PageOf({child}).Get());
    source.Set(QStringLiteral("First"), oleauto::Variant(QStringLiteral("Ann")));
    BindDesignData(page.Get(), &source, false);
    EXPECT_EQ(DecodedSymbol(page.Get(), true, false), "Ann");
    EXPECT_EQ(TextOf(child.Get()), QStringLiteral("@First"));
    ElementIdentity identity{};
    ASSERT_EQ(child->GetIdentity(&identity), S_OK);
    EXPECT_EQ(identity, kTemplateIdentity);

    source.Set(QStringLiteral("First"), oleauto::Variant(QStringLiteral("Ben")));
    BindDesignData(page.Get(), &source, false);
    EXPECT_EQ(DecodedSymbol(page.Get(), true, false), "Ben");
}

// The instance is a copy bound into the host in the template's place, taking the template's
// identity; the template is untouched.
TEST_F(DesignBindingTest, InstantiatedCopyTakesTheTemplatesPlaceAndIdentity)
{
    const ComPtr<IDesignElement> child = QrCode(u"Template");
    ASSERT_EQ(child->SetIdentity(kTemplateIdentity), S_OK);
    const ComPtr<IDesignPage> host = PageOf({child});
    const ComPtr<IDesignElement> instance = InstantiatePlacedElement(host.Get(), child.Get(), true);
    ASSERT_TRUE(instance);
    EXPECT_NE(instance.Get(), child.Get());
    ElementIdentity identity{};
    ASSERT_EQ(instance->GetIdentity(&identity), S_OK);
    EXPECT_EQ(identity, kTemplateIdentity);
    ASSERT_EQ(As<IQrCodeElement>(instance.Get(), IID_IQrCodeElement)->PutText(u"Instance"), S_OK);
    EXPECT_EQ(DecodedSymbol(ElementOf(host.Get()).Get(), true, false), "Instance");
    EXPECT_EQ(TextOf(child.Get()), QStringLiteral("Template"));

    EXPECT_FALSE(InstantiatePlacedElement(host.Get(), nullptr, true));
    try {
        InstantiatePlacedElement(nullptr, child.Get(), true);
        ADD_FAILURE() << "a null host was taken";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_UNEXPECTED);
    }
}

// The page digest sees what the bound copies show: the same data gives the same digest, other
// data in a barcode or a hole another one.
TEST_F(DesignBindingTest, BoundDataDecidesThePageDigest)
{
    auto hole = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
    const ComPtr<IDesignElement> page = ElementOf(PageOf({QrCode(u"@First"), ElementOf(hole.Get())}).Get());
    rendertest::TestPage sheet({qyvImage::kUnitMillimetres, 100.0, 100.0, 0.0}, page);
    const qyvImage::TQyvFrame pageFrame{qyvImage::kUnitPixels, 0.0, 0.0, 1.0, 1.0, 0.0};
    const auto digestWith = [&](const char* first, const ElementIdentity& picture) {
        source.Set(QStringLiteral("First"), oleauto::Variant(QString::fromLatin1(first)));
        source.Set(QString(), PictureValue(Picture(picture).Get()));
        BindDesignData(page.Get(), &source, false);
        return ComputePageDigest(sheet, pageFrame);
    };
    const ElementIdentity otherPicture{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    const PageDigest ann = digestWith("Ann", kTemplateIdentity);
    EXPECT_EQ(digestWith("Ann", kTemplateIdentity), ann);
    EXPECT_NE(digestWith("Ben", kTemplateIdentity), ann);
    EXPECT_NE(digestWith("Ann", otherPicture), ann);
}

// Nothing to bind, or nothing to bind from, is an error, not a silent no-op.
TEST_F(DesignBindingTest, NullElementOrSourceIsAnError)
{
    const ComPtr<IDesignElement> page = ElementOf(PageOf({}).Get());
    EXPECT_THROW(BindDesignData(nullptr, &source, false), ComError);
    EXPECT_THROW(BindDesignData(page.Get(), nullptr, false), ComError);
}

} // namespace
