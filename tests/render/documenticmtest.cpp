// The colour spaces of a job's image sets as drawing asks for them, over a job file and over
// an SQL job of the test server: the profile kept in the job, the cache of spaces per document
// and the source spaces of drawn items.
#include "render/colorprofile.h"
#include "render/colorspace.h"
#include "render/documenticmcache.h"
#include "render/iccdescriptions.h"
#include "render/iccdocreader.h"
#include "render/icmsourcespace.h"
#include "testbackends.h"
#include "testprofiles.h"

#include "designengine/designengine.h"
#include "designengine/engineobject.h"
#include "designengine/graphicelements.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "foundation/failureof.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "oleauto/variantvalue.h"
#include "platform/registry/temporarysettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// Image sets are named by these negative numbers wherever a test addresses one, also as the 16-bit
// value of an element's property.
constexpr std::int32_t kIndividual = -2;
constexpr std::int32_t kGroup = -1;

// How often the job was asked for a set's colour space, and a read of its profile that fails.
struct Watch {
    // NewJob and StoreProfile set this back to 0, so a test counts from the end of its
    // preparation.
    int asked = 0;
    // While set, a profile read reports failure without reaching the real back end.
    bool failRead = false;
};

// Derives from the back end it is given, so the job file and the SQL back end are watched by the
// same code while their other behaviour stays as it is.
template <class BackEnd>
class WatchedBackEnd final : public BackEnd {
public:
    // The watch comes first and belongs to the wrapper; whatever follows is forwarded unchanged to
    // the real back end's constructor.
    template <class... Args>
    explicit WatchedBackEnd(Watch& watch, Args&&... args)
        : BackEnd(std::forward<Args>(args)...)
        , m_watch(watch)
    {
    }
    std::int32_t GetImageColorSpace(std::int32_t imageSet) override
    {
        // Counted before the call is passed on, so a question the back end then answers with an
        // exception counts too. The closed job's step in TheCacheAsksTheJobAgainUntilItKeepsASpace
        // needs no answer for that reason.
        ++m_watch.asked;
        return BackEnd::GetImageColorSpace(imageSet);
    }
    bool ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet) override
    {
        // The short circuit keeps the base from running when the read is to fail, so the sink
        // receives no bytes at all.
        return !m_watch.failRead && BackEnd::ReadImageColorProfile(sink, imageSet);
    }

private:
    // Refers to the fixture's own watch, which has to outlive the back end.
    Watch& m_watch;
};

// A document of the kind under test with a new job of its own, whose image sets get the
// colour space given; the temporary folder is one of the test's own, so that the profiles'
// temporary copies can be counted.
class DocumentIcm
    : public sqlbackendtest::SqlBackEndTest
    , public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        if (Sql()) {
            SqlBackEndTest::SetUp();
            // Returning here leaves m_registration null, which is how TearDown knows that nothing
            // below was changed.
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        sqlbackendtest::EnsureApplication();
        RegisterDesignEngine();
        // The former folder is kept first, because the next line replaces it for the whole
        // process.
        m_temporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_copies.path()));
        // A copy by value: tests write to the shared settings through the reference this function
        // returns, and TearDown assigns the copy back.
        m_settings = GetColorManagementSettings();
        // Answers each message with Ok, so that no dialog waits for a user; the call returns the
        // former presenter, which TearDown puts back.
        m_presenter = SetMessagePresenter([](const UserMessage&) { return QMessageBox::Ok; });
        // The registration precedes the document made for the same kind and is released after it.
        m_registration = rendertest::RegisterTestBackEnd<WatchedBackEnd>(GetParam(), Server(), watch);
        m_document = std::make_unique<CTheDocument>(GetParam());
    }
    void TearDown() override
    {
        // Without a registration the set-up stopped early, and there is no saved folder, presenter
        // or settings to restore.
        if (!m_registration)
            return SqlBackEndTest::TearDown();
        // The document goes first, while its back end's registration, the test's settings and the
        // temporary folder are still in place.
        m_document.reset();
        m_registration.reset();
        SetMessagePresenter(m_presenter);
        GetColorManagementSettings() = m_settings;
        qputenv("TMPDIR", m_temporary);
        if (Sql())
            SqlBackEndTest::TearDown();
    }

    bool Sql() const { return GetParam() == kSqlBackEnd; }

    // A new job whose image sets start with the colour space.
    void NewJob(std::int32_t colorSpace)
    {
        // Set before the job is made, since a new job takes the starting colour space of its image
        // sets from here: NewJob(1) gives sets of space 1.
        GetColorManagementSettings().BitmapSpace = colorSpace;
        // An SQL job goes by a plain name, a job file by a path in the test's folder.
        const QString path = Sql() ? QStringLiteral("Spring") : m_folder.filePath(QStringLiteral("spring.qzh"));
        ASSERT_TRUE(Document().NewJob(path, 0, {}, false));
        // Drops the questions asked while the job was being made.
        watch.asked = 0;
    }

    // Keeps the profile file (four texts) as the set's profile.
    void StoreProfile(std::int32_t imageSet)
    {
        // Starts from an sRGB profile and replaces four of its texts, so each can be recognised
        // when it is read back.
        const QByteArray bytes = rendertest::SrgbProfileBytes([](cmsHPROFILE profile) {
            rendertest::PutText(profile, cmsSigProfileDescriptionTag, "Studio proof");
            rendertest::PutText(profile, cmsSigDeviceMfgDescTag, "Maker");
            rendertest::PutText(profile, cmsSigDeviceModelDescTag, "Model");
            rendertest::PutText(profile, cmsSigCopyrightTag, "Rights");
        });
        // Written to m_folder and not to m_copies, so the source file never counts as a temporary
        // copy.
        const QString path = m_folder.filePath(QStringLiteral("proof.icc"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(Document().SetImageColorProfileFile(path, imageSet));
        watch.asked = 0;
    }

    // Lists the temporary profile files by the start of their names; other files in the folder are
    // not counted.
    QStringList Copies() const { return QDir(m_copies.path()).entryList({QStringLiteral("ICM*")}, QDir::Files); }

    CTheDocument& Document() { return *m_document; }
    // For tests of what goes with the document. TearDown may reset the pointer again, but
    // Document() and Cache() must not be used after this.
    void DestroyDocument() { m_document.reset(); }
    DocumentIcmCache& Cache() { return *DocumentIcmCache::forDocument(Document()); }

    // Declared before m_registration and m_document, so it is destroyed after them and the back
    // end's reference stays valid to the end.
    Watch watch;

private:
    TemporarySettingsFolder m_settingsFolder;
    QTemporaryDir m_folder;
    QTemporaryDir m_copies;
    QByteArray m_temporary;
    ColorManagementSettings m_settings;
    MessagePresenter m_presenter;
    std::unique_ptr<BackEndRegistration> m_registration;
    std::unique_ptr<CTheDocument> m_document;
};

// Follows one profile through the ways its temporary file can end: with the last holder of its
// space after the cache has let go, and with the document while the cache is the sole holder.
TEST_P(DocumentIcm, AKeptProfileGivesItsTextsAndItsCopyGoesWithTheLastSpace)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    ASSERT_NO_FATAL_FAILURE(StoreProfile(kIndividual));

    iccDocReader reader(Document(), kIndividual);
    iccReadDesc texts;
    // The result is read like an HRESULT: zero or more is success, a negative value failure.
    EXPECT_GE(ReadIccProfile(reader, qyv::IccHostByteOrder, texts), 0);
    EXPECT_EQ(texts.Texts(), (std::array<QString, 4> {"Studio proof", "Maker", "Model", "Rights"}));
    EXPECT_TRUE(Copies().isEmpty()) << "the reader keeps the profile in memory";

    // Held here as well as in the cache, which is what keeps the copy in place when the cache is
    // emptied below.
    std::shared_ptr<ColorSpace> space = Cache().getDocumentSpace(kIndividual);
    ASSERT_TRUE(space);
    // Taken after the first request, so that the check below covers the second one alone.
    const int asked = watch.asked;
    EXPECT_EQ(space->GetData().flags, ColorSpace::Data::kProfile);
    EXPECT_EQ(space->GetData().profile->GetDescriptions()[3], "Rights");
    EXPECT_EQ(space->GetHColorSpace(0)->GetProfile().DataColorSpace(), icm::kRgbData);
    EXPECT_EQ(Cache().getDocumentSpace(kIndividual), space);
    EXPECT_EQ(watch.asked, asked) << "a kept space is not asked for again";
    // Two requests share one space, hence one file.
    EXPECT_EQ(Copies().size(), 1);

    // Changing the set's space empties the cache; the copy stays while a space holds it.
    ASSERT_TRUE(Document().SetImageColorSpace(3, kIndividual));
    EXPECT_EQ(Copies().size(), 1);
    // The cache let go of the space when the set was changed, so this drops the last reference and
    // the file with it.
    space.reset();
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_EQ(Cache().getDocumentSpace(kIndividual)->GetData().index, 3);

    // The cache goes with its document, and the copies of the spaces it kept with it.
    ASSERT_NO_FATAL_FAILURE(StoreProfile(kIndividual));
    // The returned pointer is not stored, which leaves the cache as the one holder of the space
    // when the document goes.
    ASSERT_TRUE(Cache().getDocumentSpace(kIndividual));
    EXPECT_EQ(Copies().size(), 1);
    DestroyDocument();
    EXPECT_TRUE(Copies().isEmpty());
}

// The same failing read shows in two ways: the cache raises it as an exception, while the reader
// returns a negative result.
TEST_P(DocumentIcm, AProfileTheJobCannotHandOverFailsAndLeavesNoCopy)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    ASSERT_NO_FATAL_FAILURE(StoreProfile(kGroup));
    watch.failRead = true;
    EXPECT_EQ(testfailure::FailureOf([this] { Cache().getDocumentSpace(kGroup); }), E_FAIL);
    EXPECT_TRUE(Copies().isEmpty());
    iccDocReader reader(Document(), kGroup);
    iccReadDesc texts;
    EXPECT_LT(ReadIccProfile(reader, qyv::IccHostByteOrder, texts), 0);
}

TEST_P(DocumentIcm, TheCacheAsksTheJobAgainUntilItKeepsASpace)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    // Space -1 switches colour management off for the set; the cache then answers null and does
    // not fail.
    ASSERT_TRUE(Document().SetImageColorSpace(-1, kGroup));
    // Each step: whether the cache asked the job.
    const auto asks = [this](const std::function<void()>& step) {
        // Compared instead of counted exactly, since one step may ask the job more than once.
        const int before = watch.asked;
        step();
        return watch.asked > before;
    };
    // A null answer is not kept, so the second and third call ask just as the first did.
    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(asks([this] { EXPECT_EQ(Cache().getDocumentSpace(kGroup), nullptr); }))
            << "a set without colour management is asked for each time";
    }

    std::shared_ptr<ColorSpace> individual;
    EXPECT_TRUE(asks([&] { individual = Cache().getDocumentSpace(kIndividual); }));
    EXPECT_EQ(individual->GetData().index, 1);
    // The same pointer without a question to the job shows that the answer came from the cache.
    EXPECT_FALSE(asks([&] { EXPECT_EQ(Cache().getDocumentSpace(kIndividual), individual); }));

    // The set had a kept space until here; changing it has to drop that space, or the next request
    // would still give index 1.
    ASSERT_TRUE(Document().SetImageColorSpace(8, kIndividual));
    EXPECT_TRUE(asks([this] { EXPECT_EQ(Cache().getDocumentSpace(kIndividual)->GetData().index, 8); }));
    EXPECT_FALSE(asks([this] { Cache().getDocumentSpace(kIndividual); }));

    ASSERT_TRUE(Document().CloseJob());
    // How the request ends is of no interest, so its failure is caught and dropped; what counts is
    // that the cache turned to the job.
    EXPECT_TRUE(asks([this] { testfailure::FailureOf([this] { Cache().getDocumentSpace(kIndividual); }); }))
        << "a closed job's spaces are not kept";
}

// Space 0 differs from -1: there is no space to draw in and this is an error, not a wish for no
// colour management. The second call shows that the failure does not leave something behind that a
// later draw would be given.
TEST_P(DocumentIcm, ASetWithoutASpaceFailsEveryDraw)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(0));
    // Makes sure that the 0 really reached the job, so that the failures below come from it.
    ASSERT_EQ(Document().GetImageColorSpace(kIndividual), 0);
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(testfailure::FailureOf([this] { Cache().getDocumentSpace(kIndividual); }), E_UNEXPECTED);
}

struct ItemCase {
    const char* name;
    const CLSID* element; // none: no item
    // Without a value the property is not set on the element at all.
    std::optional<oleauto::Variant> imageSet;
    // The index of the space expected from ImageSourceSpace.
    std::int32_t space;
};

// Compares four sources on the same items: one that follows the item's image set, one for the job,
// one that is fixed to sRGB, and one without a document.
TEST_P(DocumentIcm, ItemsAreInTheSpaceOfTheSetTheyName)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    // Both sets are moved away from the starting space 1, to 7 and 4. An index of 1 below can
    // therefore come from the sRGB fallback alone and not from a set.
    ASSERT_TRUE(Document().SetImageColorSpace(7, kIndividual));
    ASSERT_TRUE(Document().SetImageColorSpace(4, kGroup));
    // The property has to be a number naming a set and has to sit on a bitmap element. Zero, the
    // text "group" and a metafile element naming the individual set all fall back to sRGB, index
    // 1.
    const std::array<ItemCase, 7> cases = {{
        {"NoItem", nullptr, std::nullopt, 1},
        {"NoProperty", &CLSID_BitmapElement, std::nullopt, 1},
        {"Zero", &CLSID_BitmapElement, oleauto::Variant(std::int16_t(0)), 1},
        {"Text", &CLSID_BitmapElement, oleauto::Variant(QStringLiteral("group")), 1},
        {"Individual", &CLSID_BitmapElement, oleauto::Variant(std::int16_t(kIndividual)), 7},
        {"Group", &CLSID_BitmapElement, oleauto::Variant(std::int16_t(kGroup)), 4},
        // Only a picture element carries a job's image.
        {"NotAPicture", &CLSID_MetafileElement, oleauto::Variant(std::int16_t(kIndividual)), 1},
    }};
    ImageSourceSpace images(&Document());
    DocSourceSpace job(Document());
    sRgbSourceSpace srgb;
    ImageSourceSpace detached(nullptr);
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IDesignElement> element;
        // Stays null in the NoItem case, so the sources are also asked about a null item.
        if (c.element)
            element = MakeEngineObject<IDesignElement>(*c.element, IID_IDesignElement);
        if (c.imageSet) {
            ASSERT_EQ(element->SetProperty(u"_Tavik_IcmTransform", c.imageSet->get()), S_OK);
        }
        IUnknown* item = element.Get();
        EXPECT_EQ(images.GetSpace(item)->GetData().index, c.space);
        EXPECT_TRUE(images.IsSpace(item, StandardColorSpace(c.space).get()));
        // The job's source gives the group set's space, 4, whatever the item names.
        EXPECT_EQ(job.GetSpace(item)->GetData().index, 4);
        EXPECT_EQ(srgb.GetSpace(item)->GetData().index, 1);
        // Without a document there are no sets to look in, so even an item naming one is taken as
        // sRGB.
        EXPECT_EQ(detached.GetSpace(item)->GetData().index, 1);
    }
    EXPECT_EQ(images.GetSpace(nullptr), Cache().getSrgbSpace()) << "one sRGB space per cache";
    EXPECT_EQ(testfailure::FailureOf([&] { images.IsSpace(nullptr, nullptr); }), E_INVALIDARG);

    // Changed after the group's space has been used above: the logical space handed out follows
    // the present setting, here 2 for saturation, not the one at the time of the first request.
    GetColorManagementSettings().Intent = 2;
    EXPECT_EQ(GetSourceHColorSpace(job, nullptr)->GetIntent(), icm::Intent::Saturation);
    // Without colour management for the group set there is no logical space, and comparing with
    // space 4 answers false instead of failing.
    ASSERT_TRUE(Document().SetImageColorSpace(-1, kGroup));
    EXPECT_EQ(GetSourceHColorSpace(job, nullptr), nullptr);
    EXPECT_FALSE(job.IsSpace(nullptr, StandardColorSpace(4).get()));
}

TEST_P(DocumentIcm, EachDocumentHasOneCache)
{
    DocumentIcmCache* cache = DocumentIcmCache::forDocument(Document());
    EXPECT_EQ(DocumentIcmCache::forDocument(Document()), cache);
    // As a Qt child of the document's signals object, the cache is deleted along with it and needs
    // no other owner.
    EXPECT_EQ(cache->parent(), static_cast<TheDocumentSignals*>(&Document()));
    // A document without a back end gets a cache too, and a different one.
    CTheDocument other(kNoBackEnd);
    EXPECT_NE(DocumentIcmCache::forDocument(other), cache);
}

// Runs each test once per back end; the suffix JobFile or Sql tells the runs apart in the results.
INSTANTIATE_TEST_SUITE_P(BackEnds, DocumentIcm, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
    [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "Sql" : "JobFile"); });

} // namespace
