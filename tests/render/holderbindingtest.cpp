// The holders' binding: that the source is asked once per label, that only an element is
// taken as content, and that a holder's identity moves with what it shows, so the page cache
// never hands out a page printed with other data.
#include "platform/designengine/designenginetestsupport.h"
#include "recordingsource.h"

#include "designengine/holderelements.h"
#include "designengine/pagearea.h"
#include "render/designbindcaches.h"
#include "render/holderbinding.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace designenginetest;
using rendertest::BytesOf;
using rendertest::Digest;
using rendertest::Picture;
using rendertest::PictureValue;
using rendertest::RecordingSource;

const ElementIdentity kHolderIdentity{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01};
const ElementIdentity kPictureIdentity{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

class HolderBindingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }

    static ComPtr<IImageHolder> Hole()
    {
        auto hole = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
        EXPECT_EQ(ElementOf(hole.Get())->SetIdentity(kHolderIdentity), S_OK);
        return hole;
    }
    static ComPtr<ILabeledHolder> Labeled(const QString& label)
    {
        auto holder = Make<ILabeledHolder>(CLSID_LabeledHolderElement, IID_ILabeledHolder);
        EXPECT_EQ(holder->PutLabel(oleauto::Variant(label).get()), S_OK);
        EXPECT_EQ(ElementOf(holder.Get())->SetIdentity(kHolderIdentity), S_OK);
        return holder;
    }
    static ComPtr<IDesignElement> ContentOf(IUnknown* holder)
    {
        ComPtr<IDesignElement> content;
        As<IImageHolder>(holder, IID_IImageHolder)->GetContent(content.ReleaseAndGetAddressOf());
        return content;
    }
    static ElementIdentity IdentityOf(IUnknown* element)
    {
        ElementIdentity identity{};
        EXPECT_EQ(ElementOf(element)->GetIdentity(&identity), S_OK);
        return identity;
    }

    RecordingSource source;
    DesignBindCaches caches;
};

// Labels differing only in case are one label: one request, one content for both.
TEST_F(HolderBindingTest, LabelsDifferingInCaseMakeOneRequest)
{
    const ComPtr<IDesignElement> picture = Picture(kPictureIdentity);
    source.Set(QStringLiteral("Class"), PictureValue(picture.Get()));
    const auto first = Labeled(QStringLiteral("Class"));
    const auto second = Labeled(QStringLiteral("CLASS"));
    BindLabeledHolder(caches, first.Get(), &source, false);
    BindLabeledHolder(caches, second.Get(), &source, false);

    ASSERT_EQ(source.requests.size(), 1u);
    EXPECT_EQ(source.requests[0].key, QStringLiteral("Class"));
    EXPECT_EQ(source.requests[0].mode, 1);
    EXPECT_EQ(ContentOf(first.Get()).Get(), picture.Get());
    EXPECT_EQ(ContentOf(second.Get()).Get(), picture.Get());
    EXPECT_EQ(IdentityOf(second.Get()), Digest(BytesOf(kHolderIdentity) + BytesOf(kPictureIdentity)));
}

// A label that finds nothing is remembered as nothing: a second holder with it asks nothing
// and loses the content it had.
TEST_F(HolderBindingTest, LabelThatFindsNothingIsAskedOnce)
{
    const auto first = Labeled(QStringLiteral("Missing"));
    BindLabeledHolder(caches, first.Get(), &source, false);
    const std::size_t asked = source.requests.size();
    EXPECT_GT(asked, 0u);

    const auto second = Labeled(QStringLiteral("missing"));
    ASSERT_EQ(As<IImageHolder>(second.Get(), IID_IImageHolder)->SetContent(Picture(kPictureIdentity).Get()), S_OK);
    BindLabeledHolder(caches, second.Get(), &source, false);
    EXPECT_EQ(source.requests.size(), asked);
    EXPECT_FALSE(ContentOf(second.Get()));
    EXPECT_EQ(IdentityOf(second.Get()), kHolderIdentity);
}

// A label that is a template of field codes names the key through the field's value.
TEST_F(HolderBindingTest, LabelOfFieldCodesAsksForTheExpandedKey)
{
    const ComPtr<IDesignElement> picture = Picture(kPictureIdentity);
    source.Set(QStringLiteral("Pose"), oleauto::Variant(QStringLiteral("Side")));
    source.Set(QStringLiteral("Photo Side"), PictureValue(picture.Get()));
    const auto holder = Labeled(QStringLiteral("Photo @Pose"));
    BindLabeledHolder(caches, holder.Get(), &source, true);
    EXPECT_EQ(ContentOf(holder.Get()).Get(), picture.Get());
    ASSERT_FALSE(source.requests.empty());
    EXPECT_EQ(source.requests.back().key, QStringLiteral("Photo Side"));
    EXPECT_EQ(source.requests.back().flags, CInfoSource::kFieldWithBitmaps);
}

struct StringAnswerCase {
    const char* name;
    const char* key;
    std::function<void(DesignBindCaches&, IUnknown*, CInfoSource*)> bind;
};

class StringAnswerTest : public HolderBindingTest, public ::testing::WithParamInterface<StringAnswerCase> {};

// A text is no picture: the holder keeps no content and its identity.
TEST_P(StringAnswerTest, GivesNoContent)
{
    source.Set(QString::fromLatin1(GetParam().key), oleauto::Variant(QStringLiteral("not a picture")));
    const ComPtr<IUnknown> holder = std::string(GetParam().key).empty() ? ComPtr<IUnknown>(Hole().Get())
                                                                        : ComPtr<IUnknown>(Labeled(QStringLiteral("Class")).Get());
    GetParam().bind(caches, holder.Get(), &source);
    EXPECT_FALSE(source.requests.empty());
    EXPECT_FALSE(ContentOf(holder.Get()));
    EXPECT_EQ(IdentityOf(holder.Get()), kHolderIdentity);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, StringAnswerTest,
    ::testing::Values(StringAnswerCase{"Hole", "",
                                       [](DesignBindCaches&, IUnknown* holder, CInfoSource* source) {
                                           BindImageHolder(As<IImageHolder>(holder, IID_IImageHolder).Get(), source, false);
                                       }},
                      StringAnswerCase{"LabeledHolder", "Class",
                                       [](DesignBindCaches& caches, IUnknown* holder, CInfoSource* source) {
                                           BindLabeledHolder(caches, As<ILabeledHolder>(holder, IID_ILabeledHolder).Get(),
                                                             source, false);
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A hole asks for the page's own picture with its properties as the context; its digest
// ends with one zero byte, so that it differs from a labeled holder's over the same two
// identities.
TEST_F(HolderBindingTest, HoleAsksWithItsPropertiesAndDigestsWithAClosingZero)
{
    const ComPtr<IDesignElement> picture = Picture(kPictureIdentity);
    source.Set(QString(), PictureValue(picture.Get()));
    source.Set(QStringLiteral("Class"), PictureValue(picture.Get()));
    const auto hole = Hole();
    ASSERT_EQ(ElementOf(hole.Get())->SetProperty(u"crop", oleauto::Variant(QStringLiteral("tight")).get()), S_OK);
    BindImageHolder(hole.Get(), &source, true);

    ASSERT_EQ(source.requests.size(), 1u);
    const RecordingSource::Request& request = source.requests[0];
    EXPECT_FALSE(request.scope);
    EXPECT_EQ(request.key, QString());
    EXPECT_EQ(request.flags, CInfoSource::kFieldWithBitmaps);
    EXPECT_EQ(request.mode, 1);
    ASSERT_TRUE(request.context);
    ASSERT_EQ(request.context->count(QStringLiteral("crop")), 1u);
    EXPECT_EQ(oleauto::ToQString(request.context->at(QStringLiteral("crop")).get().bstrVal), QStringLiteral("tight"));

    EXPECT_EQ(ContentOf(hole.Get()).Get(), picture.Get());
    const ElementIdentity holeDigest = IdentityOf(hole.Get());
    EXPECT_EQ(holeDigest, Digest(BytesOf(kHolderIdentity) + BytesOf(kPictureIdentity) + QByteArray(1, '\0')));
    const auto labeled = Labeled(QStringLiteral("Class"));
    BindLabeledHolder(caches, labeled.Get(), &source, true);
    EXPECT_NE(IdentityOf(labeled.Get()), holeDigest);
}

// No source gives pages: an area loses any content it had at every binding; its name is
// asked as it stands and expanded, and once per key in a binding.
TEST_F(HolderBindingTest, PageAreaHasNoContentAtEveryBinding)
{
    source.Set(QStringLiteral("Side"), oleauto::Variant(QStringLiteral("Left")));
    for (int binding = 0; binding < 2; ++binding) {
        DesignBindCaches fresh;
        source.pageRequests.clear();
        auto area = Make<IPageArea>(CLSID_PageAreaElement, IID_IPageArea);
        ASSERT_EQ(area->PutPageKind(3), S_OK);
        ASSERT_EQ(area->PutPageName(u"@Side"), S_OK);
        ASSERT_EQ(As<IImageHolder>(area.Get(), IID_IImageHolder)->SetContent(Picture(kPictureIdentity).Get()), S_OK);
        BindPageArea(fresh, area.Get(), &source);
        BindPageArea(fresh, area.Get(), &source);
        EXPECT_FALSE(ContentOf(area.Get())) << binding;
        const std::vector<std::pair<std::int32_t, QString>> asked{{3, QStringLiteral("@Side")}, {3, QStringLiteral("Left")}};
        EXPECT_EQ(source.pageRequests, asked) << binding;
    }
}

// Keys of page areas order by kind, name and properties; a value that cannot be a text
// cannot make a key.
TEST_F(HolderBindingTest, PageAreaKeysOrderByKindNameAndProperties)
{
    const CInfoSource::PropertyMap none;
    CInfoSource::PropertyMap wide{{QStringLiteral("w"), oleauto::Variant(std::int32_t(2))}};
    EXPECT_EQ(PropertiesText(wide), QStringLiteral("w=2|"));
    EXPECT_TRUE(PageAreaKey(1, QStringLiteral("B"), none) < PageAreaKey(2, QStringLiteral("A"), none));
    EXPECT_TRUE(PageAreaKey(1, QStringLiteral("B"), none) < PageAreaKey(1, QStringLiteral("a"), none));
    EXPECT_TRUE(PageAreaKey(1, QStringLiteral("A"), none) < PageAreaKey(1, QStringLiteral("A"), wide));
    EXPECT_FALSE(PageAreaKey(1, QStringLiteral("A"), wide) < PageAreaKey(1, QStringLiteral("A"), wide));
    const CInfoSource::PropertyMap object{{QStringLiteral("o"), PictureValue(Picture(kPictureIdentity).Get())}};
    EXPECT_ANY_THROW(PageAreaKey(1, QStringLiteral("A"), object));
}

} // namespace
