// The form pages' commands on a job file and on an SQL job: what Set details, New version and
// Remove version store, read back after the job was opened again, and when they are enabled.
#include "formjobs.h"

#include "document/groups/groupversions.h"
#include "document/jobcaption.h"
#include "document/subjects/groupevents.h"
#include "foundation/errors/messagepresenter.h"
#include "groups/form/groupformcommands.h"
#include "groups/form/groupformframe.h"
#include "groups/form/groupformimagesview.h"
#include "groups/form/groupformlistview.h"
#include "groups/list/groupslistctl.h"
#include "groups/form/groupversiondlg.h"
#include "groups/groupsjobs.h"
#include "shell/commandtarget.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Counts the page events the commands raise.
class VersionEvents : public EventSink {
public:
    // Counting begins with the construction, so a test creates this after its page has been built
    // and just before the command; otherwise the events of the preparation would count as well.
    explicit VersionEvents(CTheDocument& document) { document.Connect(this); }
    bool OnEvent(EventSource*, Event& event) override
    {
        // The cast gives null for an event of another type, which is then passed over.
        if (dynamic_cast<GroupVersionsChangedEvent*>(&event))
            ++versions;
        if (dynamic_cast<GroupChangedEvent*>(&event))
            ++changed;
        return false;
    }
    int versions = 0;
    int changed = 0;
};

// Answers the version dialog: what the test does with it, then OK.
ScopedModalRunner Answer(std::function<void(CGroupVersionDlg&)> work)
{
    // The work is captured by value, because the runner is used after this function has returned.
    // Callers keep the returned object in a variable until the command has run, since a temporary
    // would be gone before the dialog opens.
    return ScopedModalRunner([work](QDialog& dialog) {
        auto* version = dynamic_cast<CGroupVersionDlg*>(&dialog);
        EXPECT_NE(version, nullptr);
        // EXPECT reports the wrong dialog but does not stop, so the null pointer has to be caught
        // here; the dialog is then answered as if by Cancel.
        if (!version)
            return int(QDialog::Rejected);
        work(*version);
        // accept is called on the dialog itself so that its own handling of OK runs; the returned
        // value alone would only tell the caller how it ended.
        version->accept();
        return int(QDialog::Accepted);
    });
}

// A page in folder A with its default version and the versions of the codes.
struct Page {
    // The default version gets the names format "First Last" and the added ones get "Last". The
    // difference lets a case tell which of them a command has written to.
    Page(CTheDocument& document, const CObjectID& folder, const QStringList& codes)
    {
        id = AddPage(document, folder, QStringLiteral("Winter"));
        CGroupVersions versions = document.GetGroupVersions(id);
        versions.Default.PageLayout = QStringLiteral("Class");
        versions.Default.NameFormat = QStringLiteral("First Last");
        versions.Default.ExcludeOnline = true;
        // Stored before the loop adds versions: this copy was taken without them, and storing it
        // afterwards would write back a state that lacks them.
        document.SetGroupVersions(id, versions);
        for (const QString& code : codes)
            numbers.push_back(AddVersion(document, id, code, QStringLiteral("Class"), QStringLiteral("Last")));
    }
    CObjectID id;
    // In the order of the codes passed in, so numbers[1] belongs to the second code.
    std::vector<std::int32_t> numbers;
};

// Goes by Order and not by the container of versions, so the codes come out in the page's own
// sequence. An entry that Order does not list would not show up here.
QStringList CodesOf(const CGroupVersions& versions)
{
    QStringList codes;
    for (const std::int32_t number : versions.Order)
        codes.append(versions.GetVersion(number).Code);
    return codes;
}

struct FrameOnJob {
    explicit FrameOnJob(CTheDocument& document)
        : frame(&document)
    {
        // EXPECT and not ASSERT, because ASSERT returns from the function on failure and cannot be
        // used in a constructor.
        EXPECT_TRUE(frame.Create());
    }
    CGroupFormFrame frame;
};

// Pairs the name of each case with a check that knows its fixture only as a FormJob, which is why
// one table serves both kinds of job. Names must be unique and made of letters and digits, since
// they become part of the test's name. The checks capture nothing, so they can run long after this
// function has returned.
std::vector<FormCase> FrameCases()
{
    return {
        {"ShowingTheModeGivesTheMainWindowTheJobsCaption",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                // The designer, shown before, left its own title on the window.
                QMainWindow host;
                host.setWindowTitle(QStringLiteral("Class.qxw"));
                // Made with new because the main window becomes the owner through setCentralWidget
                // and deletes the frame with itself. The other cases hold their frame by value in
                // FrameOnJob.
                auto* frame = new CGroupFormFrame(&document, &host);
                ASSERT_TRUE(frame->Create());
                host.setCentralWidget(frame);
                frame->ShowFrame();
                EXPECT_EQ(host.windowTitle(), JobCaption(document.GetJobFileName()));
            }},
        {"SetDetailsOnAPageRowStoresOnlyTheChangedNamesFormat",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large")});
                FrameOnJob host(document);
                // A 0 in place of a version number selects the page's own row, and the command
                // then edits the default version.
                host.frame.SetSelection({{page.id, 0}});
                const auto answer = Answer([](CGroupVersionDlg& dialog) {
                    EXPECT_TRUE(FindDialogItem(&dialog, CGroupVersionDlg::kCodeEdit)->isHidden());
                    EXPECT_FALSE(FindDialogItem(&dialog, CGroupVersionDlg::kSubTypeEdit)->isHidden());
                    // The dialog starts from what Page stored. Just one field is typed into, so
                    // just that one may be written.
                    EXPECT_EQ(dialog.GetVersion().PageLayout, "Class");
                    EXPECT_EQ(dialog.GetSubType(), "Winter");
                    Type(dialog, CGroupVersionDlg::kNameFormatEdit, QStringLiteral("Last, First"));
                });
                host.frame.OnSetDetails();
                job.Reopen();
                const CGroupVersions versions = document.GetGroupVersions(page.id);
                EXPECT_EQ(versions.Default.NameFormat, "Last, First");
                // The fields that were not typed into, the version "Large" and the sub type must
                // all be as Page left them. A command that wrote the whole version from the dialog
                // could lose a field such as ExcludeOnline.
                EXPECT_EQ(versions.Default.PageLayout, "Class");
                EXPECT_TRUE(versions.Default.ExcludeOnline);
                EXPECT_EQ(CodesOf(versions), QStringList{"Large"});
                EXPECT_EQ(versions.GetVersionAt(0).NameFormat, "Last");
                EXPECT_EQ(document.GetGroupInfo(page.id).second, "Winter");
            }},
        {"TwoVersionsOfDifferentCodesStartEmptyAndKeepTheirCodes",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large"), QStringLiteral("Small")});
                FrameOnJob host(document);
                host.frame.SetSelection({{page.id, page.numbers[0]}, {page.id, page.numbers[1]}});
                const auto answer = Answer([](CGroupVersionDlg& dialog) {
                    // "Large" and "Small" have no code in common, so the edit starts empty. That
                    // empty text was not typed and must not be stored over the two codes, and it
                    // does not block OK either.
                    EXPECT_TRUE(dialog.GetVersion().Code.isEmpty());
                    // The selection holds versions and no page row, so the sub type, which belongs
                    // to the page, is not offered.
                    EXPECT_TRUE(FindDialogItem(&dialog, CGroupVersionDlg::kSubTypeEdit)->isHidden());
                    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
                    Type(dialog, CGroupVersionDlg::kNameFormatEdit, QStringLiteral("Initials"));
                });
                host.frame.OnSetDetails();
                job.Reopen();
                const CGroupVersions versions = document.GetGroupVersions(page.id);
                EXPECT_EQ(CodesOf(versions), (QStringList{"Large", "Small"}));
                EXPECT_EQ(versions.GetVersionAt(0).NameFormat, "Initials");
                EXPECT_EQ(versions.GetVersionAt(1).NameFormat, "Initials");
                // The page's own row was not selected, so the default version keeps its format.
                EXPECT_EQ(versions.Default.NameFormat, "First Last");
            }},
        {"TypingACodeGivesEverySelectedVersionThatCode",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large"), QStringLiteral("Small")});
                FrameOnJob host(document);
                host.frame.SetSelection({{page.id, page.numbers[0]}, {page.id, page.numbers[1]}});
                const auto answer = Answer([](CGroupVersionDlg& dialog) {
                    Type(dialog, CGroupVersionDlg::kCodeEdit, QStringLiteral("Both"));
                });
                host.frame.OnSetDetails();
                job.Reopen();
                // Two versions of a page may have the same code; it is their numbers that tell
                // them apart.
                EXPECT_EQ(CodesOf(document.GetGroupVersions(page.id)), (QStringList{"Both", "Both"}));
            }},
        {"SetDetailsWithNothingChangedStoresNothing",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large")});
                FrameOnJob host(document);
                // A page row and one of its versions together, so that neither kind of entry is
                // written when nothing was edited.
                host.frame.SetSelection({{page.id, 0}, {page.id, page.numbers[0]}});
                VersionEvents events(document);
                // Does nothing in the dialog and then presses OK, which is a different path from
                // Cancel.
                const auto answer = Answer([](CGroupVersionDlg&) {});
                host.frame.OnSetDetails();
                EXPECT_EQ(events.versions, 0);
                EXPECT_EQ(events.changed, 0);
            }},
        {"NewVersionOnAPageRowAndTwoOfItsVersionsAddsOne",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large"), QStringLiteral("Small")});
                FrameOnJob host(document);
                // Three entries are selected but they belong to one page, so the command has to
                // add one version and not three.
                host.frame.SetSelection({{page.id, 0}, {page.id, page.numbers[0]}, {page.id, page.numbers[1]}});
                const auto answer = Answer([](CGroupVersionDlg& dialog) {
                    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
                    Type(dialog, CGroupVersionDlg::kCodeEdit, QStringLiteral("Poster"));
                });
                host.frame.OnNewVersion();
                job.Reopen();
                const CGroupVersions versions = document.GetGroupVersions(page.id);
                // The new version goes to the end of the order, after the two that were there.
                EXPECT_EQ(CodesOf(versions), (QStringList{"Large", "Small", "Poster"}));
                // What the selected entries share is where the new version starts.
                EXPECT_EQ(versions.GetVersionAt(2).PageLayout, "Class");
            }},
        {"RemoveVersionOfPageRowsOnlyAsks",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large")});
                FrameOnJob host(document);
                host.frame.SetSelection({{page.id, 0}});
                VersionEvents events(document);
                QStringList asked;
                const MessagePresenter previous = SetMessagePresenter([&asked](const UserMessage& message) {
                    asked.append(message.text);
                    // The answer is Yes, so the version is not kept by a refusal: the page's own
                    // row simply names no version to remove.
                    return QMessageBox::Yes;
                });
                host.frame.OnRemoveVersion();
                SetMessagePresenter(previous);
                EXPECT_EQ(asked, QStringList{"Are you sure you want to remove these versions?"});
                // Read before Reopen, so that whatever opening the job may raise is not counted.
                EXPECT_EQ(events.versions, 0);
                job.Reopen();
                EXPECT_EQ(CodesOf(document.GetGroupVersions(page.id)), QStringList{"Large"});
            }},
        {"RemoveTwoVersionsOfOnePageStoresItOnce",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA,
                    {QStringLiteral("Large"), QStringLiteral("Small"), QStringLiteral("Poster")});
                FrameOnJob host(document);
                // Takes the first and the last of the three, "Large" and "Poster", so that "Small"
                // has to survive from between them.
                host.frame.SetSelection({{page.id, page.numbers[0]}, {page.id, page.numbers[2]}});
                VersionEvents events(document);
                const MessagePresenter previous
                    = SetMessagePresenter([](const UserMessage&) { return QMessageBox::Yes; });
                host.frame.OnRemoveVersion();
                SetMessagePresenter(previous);
                // One event for two removed versions shows that the page was stored with both
                // gone, not once for each.
                EXPECT_EQ(events.versions, 1);
                job.Reopen();
                EXPECT_EQ(CodesOf(document.GetGroupVersions(page.id)), QStringList{"Small"});
            }},
        {"SetDetailsSkipsAVersionThatIsGone",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large"), QStringLiteral("Small")});
                FrameOnJob host(document);
                // The selection was taken before the version went.
                const std::int32_t gone = page.numbers[1] + 5;
                host.frame.SetSelection({{page.id, page.numbers[0]}, {page.id, gone}});
                const auto answer = Answer([](CGroupVersionDlg& dialog) {
                    Type(dialog, CGroupVersionDlg::kNameFormatEdit, QStringLiteral("Initials"));
                });
                host.frame.OnSetDetails();
                const CGroupVersions held = document.GetGroupVersions(page.id);
                // Writing to a number that is gone could add an entry to Versions that Order does
                // not list, and CodesOf would not show it. Comparing the two sizes does, here in
                // the held state and again below after the job was reopened.
                EXPECT_EQ(held.Versions.size(), held.Order.size());
                job.Reopen();
                const CGroupVersions versions = document.GetGroupVersions(page.id);
                EXPECT_EQ(CodesOf(versions), (QStringList{"Large", "Small"}));
                EXPECT_EQ(versions.Versions.size(), versions.Order.size());
                EXPECT_EQ(versions.GetVersionAt(0).NameFormat, "Initials");
                // "Small" was not part of the selection, so it keeps the format that Page gave it.
                EXPECT_EQ(versions.GetVersionAt(1).NameFormat, "Last");
            }},
        {"TheListRefillsOnPageChangesAndItsSelectionReachesThePreviews",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large")});
                FrameOnJob host(document);
                CGroupsListCtl& list = *host.frame.GetListView()->GetList();
                // The event is fired by hand to make the list refill with the page that was just
                // made.
                GroupFolderChangedEvent moved(page.id);
                document.Fire(moved);
                // ASSERT, because the row selected next has to exist. Row 1 is the page's own row,
                // as the expected selection with number 0 shows.
                ASSERT_EQ(list.Grid().GetRowCount(false), 3);
                list.Grid().SelectRows(1, 1);
                const GroupVersionRefs chosen{{page.id, 0}};
                EXPECT_EQ(host.frame.GetSelection(), chosen);
                // The selection is made in the grid and not through SetSelection, so this checks
                // the way from the list to the frame and on to the previews.
                EXPECT_EQ(host.frame.GetImagesView()->GetGroups(), chosen);
                // No event is fired by hand this time: adding the version through the document has
                // to be enough for the list to gain its fourth row.
                AddVersion(document, page.id, QStringLiteral("Small"));
                EXPECT_EQ(list.Grid().GetRowCount(false), 4);
            }},
        {"NoSelectionDisablesTheCommandsAndTheirButtons",
            [](FormJob& job) {
                CTheDocument& document = job.Document();
                const Page page(document, job.Naming().folderA, {QStringLiteral("Large")});
                FrameOnJob host(document);
                // Gives five flags: the states of the three commands, then those of the toolbar
                // buttons for details and new version. It is called before and after a selection
                // is made, so it reads everything afresh.
                const auto states = [&host] {
                    std::vector<bool> enabled;
                    for (const unsigned int id : {ID_GROUP_SET_DETAILS, ID_GROUP_NEW_VERSION, ID_GROUP_REMOVE_VERSION}) {
                        CCmdUI ui(id);
                        // The returned true means that the frame knows the command, even while it
                        // is disabled; whether it is enabled is left in ui.
                        EXPECT_TRUE(host.frame.OnCmdMsg(id, &ui));
                        enabled.push_back(ui.IsEnabled());
                    }
                    // Brings the buttons in line with the commands before their states are read
                    // below.
                    host.frame.UpdateToolBar();
                    for (QAction* action : host.frame.GetToolBar()->actions()) {
                        const unsigned int id = CommandIdOf(action);
                        if (id == ID_GROUP_SET_DETAILS || id == ID_GROUP_NEW_VERSION)
                            enabled.push_back(action->isEnabled());
                    }
                    return enabled;
                };
                // Comparing whole vectors also fails when one of the two buttons is missing, since
                // the result would then have fewer than five entries.
                EXPECT_EQ(states(), std::vector<bool>(5, false));
                host.frame.SetSelection({{page.id, 0}});
                EXPECT_EQ(states(), std::vector<bool>(5, true));
            }},
    };
}

// The fixture is itself a FormJob, so the check gets it directly and reaches the document, the
// NamingJob and Reopen through that base.
TEST_P(FormOnJobFile, Frame)
{
    GetParam().check(*this);
}

TEST_P(FormOnSql, Frame)
{
    GetParam().check(*this);
}

// The list takes three tenths of a frame that has no saved sizes, and at least 50 dialog
// units.
TEST(GroupFormFrameLayout, TheListStartsAtThreeTenths)
{
    // An empty folder of its own, so that the frame finds no saved sizes. The variable is set
    // before the frame is built and stays set until the layout has been saved.
    QTemporaryDir settings;
    const QByteArray previous = qgetenv("BREVANTO_SETTINGS_DIR");
    qputenv("BREVANTO_SETTINGS_DIR", settings.path().toUtf8());
    CGroupFormFrame frame(nullptr);
    ASSERT_TRUE(frame.Create());
    frame.resize(1000, 600);
    frame.ShowFrame();
    int width = 0;
    int minimum = 0;
    frame.GetSplitter()->GetColumnInfo(0, width, minimum);
    // Three tenths of the width of 1000 given above.
    EXPECT_EQ(width, 300);
    // A horizontal dialog unit is a quarter of the base width. Multiplying before dividing rounds
    // once at the end: a base width of 7 gives 350 / 4 = 87, where 50 / 4 first would give 84.
    EXPECT_EQ(minimum, DialogBaseUnits().width() * 50 / 4);
    frame.HideFrame();
    // Saved while the variable still names the temporary folder, so the sizes of this test do not
    // go into the settings used outside it.
    frame.SaveLayout();
    qputenv("BREVANTO_SETTINGS_DIR", previous);
}

// ValuesIn copies the cases, so the vector may be a temporary. Each fixture gets its own copy of
// the table and runs every case of it.
INSTANTIATE_TEST_SUITE_P(Cases, FormOnJobFile, ::testing::ValuesIn(FrameCases()), FormCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, FormOnSql, ::testing::ValuesIn(FrameCases()), FormCaseName);

} // namespace
