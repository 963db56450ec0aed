#include "testbackends.h"

#include "document/jobpaths.h"
#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// An entry with an image id and two null pointers is enough here, since the tests look at whether
// a step exists and do not carry it out.
UndoEntry Change(const char* image)
{
    return UndoEntry{CObjectID(QString::fromLatin1(image)), nullptr, nullptr};
}

// A job-file stand-in whose job can refuse to close, as one with unsaved work does.
class StubbornBackEnd final : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;
    // When refusing, the base call is skipped by the short circuit, so the job stays open and
    // unchanged.
    bool CloseJob() override { return !refuseClose && TestBackEnd::CloseJob(); }
    bool refuseClose = false;
};

class JobLifecycle : public BackEndTest {
protected:
    // The document with its job-file stand-in open on a path.
    std::unique_ptr<CTheDocument> OpenDocument(const QString& path)
    {
        auto document = std::make_unique<CTheDocument>(kJobFileBackEnd);
        // Not a fatal assertion, because those need a function returning void and this one returns
        // the document.
        EXPECT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
        return document;
    }
};

struct KindSwap {
    const char* name;
    DocumentKind before;
    const char* path;
    DocumentKind after;
    // False means the very same back end object has to remain, not just one of the same kind.
    bool replaced;
};

void PrintTo(const KindSwap& swap, std::ostream* os)
{
    *os << swap.name;
}

class OpenJobKinds : public JobLifecycle, public ::testing::WithParamInterface<KindSwap> {};

TEST_P(OpenJobKinds, InstallTheBackEndOfThePathsKindAndOpenThere)
{
    const KindSwap& swap = GetParam();
    CTheDocument document(swap.before);
    // Null when the document starts without a back end, so the pointer is tested before each use.
    TestBackEnd* first = LastMade();
    // Marks a job as open without going through a path, so the switch has an open job to close.
    if (first)
        first->open = true;

    ASSERT_TRUE(document.OpenJob(QString::fromLatin1(swap.path), kOpenTemplatesFromJob));

    EXPECT_EQ(document.GetKind(), swap.after);
    EXPECT_TRUE(document.IsOpen());
    EXPECT_EQ(document.GetPathName(), QString::fromLatin1(swap.path));
    if (swap.replaced) {
        EXPECT_NE(LastMade(), first);
        if (first) {
            // The list does not own its entries. An expired first entry proves that the document
            // let go of the old back end and nothing else holds it.
            EXPECT_TRUE(made.front().expired()) << "the replaced back end goes with its closed job";
        }
    } else {
        EXPECT_EQ(LastMade(), first) << "a back end of the path's kind is kept";
    }
}

// The prefix is compared with its case: "sql:Spring" counts as a file path and therefore replaces
// an SQL back end. In the last case there is no earlier back end, so any new one counts as a
// replacement.
INSTANTIATE_TEST_SUITE_P(
    Paths, OpenJobKinds,
    ::testing::Values(KindSwap{"SqlPathOverAJobFile", kJobFileBackEnd, "SQL:Spring:K7QX2M4B", kSqlBackEnd, true},
                      KindSwap{"FilePathOverAnSqlJob", kSqlBackEnd, "/jobs/Spring.qzh", kJobFileBackEnd, true},
                      KindSwap{"FilePathOverAJobFile", kJobFileBackEnd, "/jobs/Spring.qzh", kJobFileBackEnd, false},
                      KindSwap{"SqlPathOverAnSqlJob", kSqlBackEnd, "SQL:Spring:K7QX2M4B", kSqlBackEnd, false},
                      KindSwap{"LowerCaseSqlIsAFile", kSqlBackEnd, "sql:Spring", kJobFileBackEnd, true},
                      KindSwap{"FilePathWithoutABackEnd", kNoBackEnd, "/jobs/Spring.qzh", kJobFileBackEnd, true}),
    [](const ::testing::TestParamInfo<KindSwap>& info) { return std::string(info.param.name); });

TEST_F(JobLifecycle, AJobThatRefusesToCloseKeepsItsBackEndWhenTheOtherKindIsOpened)
{
    // Has to exist before the document is constructed, because the constructor already makes the
    // back end of this kind.
    const BackEndRegistration stubborn(kJobFileBackEnd, typeid(StubbornBackEnd), [this](CTheDocument& document) {
        auto backEnd = std::make_shared<StubbornBackEnd>(&document);
        // Entered in the fixture's list by hand, since LastMade looks there.
        made.push_back(backEnd);
        return backEnd;
    });
    const auto document = OpenDocument(QStringLiteral("/jobs/Spring.qzh"));
    auto* backEnd = static_cast<StubbornBackEnd*>(LastMade());
    backEnd->refuseClose = true;

    // The refusal comes before anything is exchanged, so kind, object and path are still those of
    // the first job.
    EXPECT_FALSE(document->OpenJob(QStringLiteral("SQL:Spring:K7QX2M4B"), kOpenTemplatesFromJob));
    EXPECT_EQ(document->GetKind(), kJobFileBackEnd);
    EXPECT_EQ(LastMade(), backEnd);
    EXPECT_EQ(document->GetPathName(), QStringLiteral("/jobs/Spring.qzh"));
}

TEST_F(JobLifecycle, AFailedOpenOfTheOtherKindLeavesAnEmptyBackEnd)
{
    class RefusingSql final : public TestBackEnd {
    public:
        using TestBackEnd::TestBackEnd;
        bool OpenJob(const QString&, std::int32_t) override { return false; }
    };
    const BackEndRegistration refusing(kSqlBackEnd, typeid(RefusingSql), [](CTheDocument& document) {
        return std::make_shared<RefusingSql>(&document);
    });
    const auto document = OpenDocument(QStringLiteral("/jobs/Spring.qzh"));

    EXPECT_FALSE(document->OpenJob(QStringLiteral("SQL:Gone:K7QX2M4B"), kOpenTemplatesFromJob));
    // The old job was closed and its back end replaced before the open was tried. A failure does
    // not bring it back: the document is left with the new kind and no job.
    EXPECT_EQ(document->GetKind(), kSqlBackEnd);
    EXPECT_FALSE(document->IsOpen());
}

TEST_F(JobLifecycle, ClosingEmptiesTheUndoRingAndARefusedCloseKeepsIt)
{
    StubbornBackEnd* backEnd = nullptr;
    const BackEndRegistration stubborn(kJobFileBackEnd, typeid(StubbornBackEnd),
                                       [&backEnd](CTheDocument& document) {
                                           auto made = std::make_shared<StubbornBackEnd>(&document);
                                           // Keeps a plain pointer to steer the back end later. It
                                           // stays valid as long as the document holds the object.
                                           backEnd = made.get();
                                           return made;
                                       });
    const auto document = OpenDocument(QStringLiteral("/jobs/Spring.qzh"));
    ASSERT_NE(backEnd, nullptr);
    document->AddUndoEntry(Change("A"));
    // The entry is added first and then pushed as a step, after which there is something to undo.
    document->PushUndoEntry();
    ASSERT_TRUE(document->CanUndo());

    backEnd->refuseClose = true;
    EXPECT_FALSE(document->CloseJob());
    // The undo steps may be dropped after the job has really closed, not before, or a refused
    // close would cost the user the history.
    EXPECT_TRUE(document->CanUndo());

    backEnd->refuseClose = false;
    EXPECT_TRUE(document->CloseJob());
    EXPECT_FALSE(document->CanUndo());
    EXPECT_FALSE(document->CanRedo());
}

TEST_F(JobLifecycle, WithoutABackEndNothingIsOpenAndNothingNeedsClosingOrSaving)
{
    CTheDocument document(kNoBackEnd);
    EXPECT_FALSE(document.IsOpen());
    // For these two calls true means "nothing stands in the way", so a caller can go on as if the
    // job had been saved and closed.
    EXPECT_TRUE(document.SaveModified());
    EXPECT_TRUE(document.CloseJob());
    EXPECT_FALSE(document.IsBusy());
    EXPECT_FALSE(document.IsReadOnly());
    // Creating a job needs a back end to do it, so here the answer is false.
    EXPECT_FALSE(document.NewJob(QString(), 0, NewJobParameters(), true));
}

TEST(JobPaths, AnSqlPathBeginsWithSqlInCapitals)
{
    EXPECT_TRUE(IsSqlJobPath(QStringLiteral("SQL:Spring:K7QX2M4B")));
    // The prefix alone is enough, with nothing after the colon. It must stand at the very start,
    // so the same letters inside a file path do not count.
    EXPECT_TRUE(IsSqlJobPath(QStringLiteral("SQL:")));
    EXPECT_FALSE(IsSqlJobPath(QStringLiteral("Sql:Spring")));
    EXPECT_FALSE(IsSqlJobPath(QStringLiteral("D:\\Jobs\\SQL:x.qzh")));
    EXPECT_TRUE(IsJobFilePath(QStringLiteral("D:\\Jobs\\Spring.qzh")));
    EXPECT_FALSE(IsJobFilePath(QStringLiteral("SQL:Spring")));
}

} // namespace
