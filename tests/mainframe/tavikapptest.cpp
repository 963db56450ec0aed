/*
 * Runs the whole application object inside a test: start-up, modes, menus, keys, commands, splash
 * and exit. Most tests first write the profile values that the start will read, then call Start to
 * make the application and InitInstance to bring up the document and the main window, and then act
 * on the frame. Dialogs are answered by a scoped runner instead of a user, and messages are
 * collected in m_messages. The fixture shuts the program down at the end, unless the test ran the
 * event loop to its end itself. The last tests need no application: they check command line
 * parsing, the splash's version and the screen size.
 */
#include "frametestsupport.h"

#include "print/command/printgroupdlg.h"
#include "print/pagecache/printpagecache.h"
#include "render/colormanagement/colormanagementdlg.h"

#include "mainframe/commandids.h"
#include "mainframe/commandlineinfo.h"
#include "mainframe/mainframegroup.h"
#include "mainframe/menubuilding.h"
#include "mainframe/modepanes.h"
#include "mainframe/recentfilelist.h"
#include "mainframe/tavikapp.h"
#include "mainframe/splashversionreader.h"
#include "mainframe/windowstate.h"
#include "mainframe/workspacesdlg.h"
#include "shell/modalrunner.h"
#include "shell/qstringprinter.h"
#include "shell/splashwnd.h"

#include "document/backendkinds.h"
#include "document/details/detailfieldssheet.h"
#include "document/filecommands/filecommandtexts.h"
#include "document/jobpaths.h"
#include "document/programbuild.h"
#include "document/settings/appevents.h"
#include "document/thedocument.h"
#include "document/workspaces/workspace.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kWindowState = QStringLiteral("Window State");

// Records what the application's event source carries.
class AppEventLog : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        if (auto* parameter = dynamic_cast<CmdLineParamEvent*>(&event)) {
            parameters.append(parameter->Param);
            // Noted at the moment the event arrives, because after the start the window is there
            // in any case and the order could no longer be told.
            mainWindowMade.push_back(GetTavikApp() && GetTavikApp()->GetMainWnd());
        }
        if (auto* exiting = dynamic_cast<ExitingEvent*>(&event)) {
            ++exitings;
            // The answer travels back in the event itself: the one who raised it reads Veto once
            // the sinks have been called.
            exiting->Veto = vetoExit;
        }
        return false;
    }

    QStringList parameters;
    std::vector<bool> mainWindowMade; // whether the main window was there when each came
    int exitings = 0;
    bool vetoExit = false;
};

// One run of the program over the test's settings: made, started, and shut down at the end
// unless the test ran the event loop itself.
class ApplicationTest : public FrameTest {
protected:
    // The shutdown runs in the body of the destructor, while the application, its arguments and
    // the log are all still alive. A test that used CloseAndRun has already been through the exit,
    // and m_exited keeps it from happening twice.
    ~ApplicationTest() override
    {
        if (m_app && !m_exited)
            m_app->ExitInstance();
    }

    // Makes the application but does not start it: the test calls InitInstance itself, so that it
    // can set things up or expect a failure. The log is connected here so that it also gets the
    // events of the start-up.
    CTavikApp& Start(const QStringList& arguments = {})
    {
        // The arguments are kept in a member, since the application is built over their argc and
        // argv and they have to stay valid while it runs.
        m_arguments = std::make_unique<ProgramArguments>(arguments);
        m_app = std::make_unique<CTavikApp>(m_arguments->argc(), m_arguments->argv());
        m_app->Connect(&m_log);
        return *m_app;
    }

    // Closes the main window from inside the event loop and runs the loop to its end.
    int CloseAndRun()
    {
        // The close waits in the queue until Run starts the loop, so the window closes from inside
        // it as it would for a user. The flag is set before Run, so the destructor leaves the exit
        // alone whatever happens there.
        QTimer::singleShot(0, m_app->GetMainWnd(), &QWidget::close);
        m_exited = true;
        return m_app->Run();
    }

    // Valid only after a successful InitInstance, as the main window is made there.
    CMainFrame_Group& Frame() { return *m_app->GetMainWnd(); }

    std::unique_ptr<ProgramArguments> m_arguments;
    std::unique_ptr<CTavikApp> m_app;
    AppEventLog m_log;
    bool m_exited = false;
};

TEST_F(ApplicationTest, AFirstStartOpensTheImagesModeWithANewEmptyJobFile)
{
    // JobTypes 3 is the choice of job files only, so the start needs no database connection. The
    // value has to be written before InitInstance, which reads the settings.
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Vellacord"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Brevanto"));
    EXPECT_EQ(registry::GetProfileKeyPath(), QStringLiteral("Software\\Vellacord\\Brevanto"));
    ASSERT_NE(app.GetDocument(), nullptr);
    EXPECT_EQ(app.GetDocument()->GetKind(), kJobFileBackEnd);
    EXPECT_TRUE(app.GetDocument()->IsOpen());
    EXPECT_TRUE(app.GetDocument()->GetPathName().isEmpty()) << "a new job has no name yet";
    EXPECT_EQ(Frame().GetMode(), kModeImages);
    // IsShown is the pane's own state in the frame; the other four must exist but stay invisible,
    // since one mode is shown at a time.
    EXPECT_TRUE(Frame().GetPane(kModeImages)->IsShown());
    for (const int mode : {kModeDetails, kModeNames, kModeForm, kModeDesign})
        EXPECT_FALSE(Frame().GetPane(mode)->isVisible()) << mode;
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Brevanto - ") + app.GetDocument()->GetJobFileName());
    EXPECT_TRUE(Frame().isVisible());
    // A message in a start that should be silent is printed with the failure, so the reason can be
    // read there.
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
}

// The cache file is made directly through the page cache, without printing anything, and its
// existence is checked before the exit; otherwise the last check would also pass for a file that
// had never been made.
TEST_F(ApplicationTest, TheExitDeletesTheCachedPageFiles)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    PageDigest page{};
    page[0] = 0x42;
    const QString cached = GetPrintPageCache().NewCacheFile(page);
    ASSERT_FALSE(cached.isEmpty());
    ASSERT_TRUE(QFile::exists(cached));
    EXPECT_EQ(CloseAndRun(), 0);
    EXPECT_FALSE(QFile::exists(cached));
}

// Nothing is changed before closing, so the mode kept is the Images mode of a first start. The
// placement is 44 bytes long and begins with its own length, least significant byte first: 0x2c is
// 44.
TEST_F(ApplicationTest, ClosingKeepsTheModeAndTheWindowPlacement)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(CloseAndRun(), 0);

    EXPECT_EQ(GetProfileInt(kWindowState, QStringLiteral("LastMode"), 0), kModeImages);
    QByteArray placement;
    ASSERT_TRUE(GetProfileBinary(kWindowState, QStringLiteral("MainPlacement"), placement));
    EXPECT_EQ(placement.size(), 44);
    EXPECT_EQ(placement.left(4), QByteArray("\x2c\0\0\0", 4));
}

// Two runs over the same profile: the first moves the window, switches to the form pages and
// exits; the second has to come up in that mode and at that place.
TEST_F(ApplicationTest, TheNextStartComesBackInTheLastModeAndPlace)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    {
        CTavikApp& app = Start();
        ASSERT_TRUE(app.InitInstance());
        Frame().setGeometry(40, 50, 700, 500);
        ASSERT_TRUE(Frame().SetMode(kModeForm));
        CloseAndRun();
    }
    // The settings in memory are global and would carry over to the second run. After the reset,
    // the mode and place can only come from the profile.
    ResetProgramSettings();
    // The second run does not go through the event loop, so the fixture has to shut it down; the
    // flag left by the first run would prevent that.
    m_exited = false;
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(Frame().GetMode(), kModeForm);
    EXPECT_EQ(Frame().geometry(), QRect(40, 50, 700, 500));
}

// The stored placement is cut to 43 bytes, one short, so the start discards it and its length
// stays 0. The exit then writes a complete one of 44 bytes in its place.
TEST_F(ApplicationTest, APlacementOfTheWrongLengthIsIgnored)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    WINDOWPLACEMENT placement;
    placement.length = 44;
    placement.showCmd = SW_SHOWNORMAL;
    // The numbers are edges, not sizes: left 33, top 44, right 633, bottom 544 would give a window
    // of 600 by 500 at (33, 44), which the check below rules out.
    placement.rcNormalPosition = {33, 44, 633, 544};
    WriteProfileBinary(kWindowState, QStringLiteral("MainPlacement"), PlacementToBytes(placement).left(43));

    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(GetWindowState().SavedPlacement.length, 0u);
    EXPECT_NE(Frame().geometry(), QRect(33, 44, 600, 500));
    CloseAndRun();
    QByteArray stored;
    GetProfileBinary(kWindowState, QStringLiteral("MainPlacement"), stored);
    EXPECT_EQ(stored.size(), 44);
}

// One key press and the mode it should lead to; a mode of -1 means that the key must leave the
// mode as it is.
struct ModeKey {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int mode;
};

// GoogleTest finds this overload through the namespace of the type and prints the label instead of
// the raw bytes of the struct when a case fails.
void PrintTo(const ModeKey& key, std::ostream* os)
{
    *os << key.label;
}

class ModeKeys : public ApplicationTest, public ::testing::WithParamInterface<ModeKey> {};

TEST_P(ModeKeys, SwitchTheMode)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    // The start must not already be in the mode that the key leads to, or the test would prove
    // nothing. So it begins in the designer, except for F10, which leads there: that case begins
    // in the details.
    WriteProfileInt(kWindowState, QStringLiteral("LastMode"), kModeDesign == GetParam().mode ? kModeDetails : kModeDesign);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    const int before = Frame().GetMode();
    // The key goes to the active pane and not to the frame, which proves that the accelerators
    // work from where the user's focus normally is.
    QTest::keyClick(Frame().GetActivePane(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(Frame().GetMode(), GetParam().mode < 0 ? before : GetParam().mode);
    EXPECT_TRUE(Frame().GetPane(Frame().GetMode())->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Accelerators, ModeKeys,
                         ::testing::Values(ModeKey{"F4Details", Qt::Key_F4, Qt::NoModifier, kModeDetails},
                                           ModeKey{"F5Images", Qt::Key_F5, Qt::NoModifier, kModeImages},
                                           ModeKey{"F6Names", Qt::Key_F6, Qt::NoModifier, kModeNames},
                                           ModeKey{"F7FormPages", Qt::Key_F7, Qt::NoModifier, kModeForm},
                                           ModeKey{"F10TemplateDesigner", Qt::Key_F10, Qt::NoModifier, kModeDesign},
                                           ModeKey{"ShiftF4DoesNothing", Qt::Key_F4, Qt::ShiftModifier, -1}),
                         [](const ::testing::TestParamInfo<ModeKey>& info) { return std::string(info.param.label); });

// The first F4 closes the splash and is used up by that, so the mode stays; the second F4, with
// the splash gone, switches to the details. Without the second press, a frame that ignored the key
// altogether would pass too.
TEST_F(ApplicationTest, AKeyWhileTheSplashIsUpOnlyClosesIt)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    QTest::keyClick(Frame().GetActivePane(), Qt::Key_F4);
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(Frame().GetMode(), kModeImages) << "the key went on to the window";
    QTest::keyClick(Frame().GetActivePane(), Qt::Key_F4);
    EXPECT_EQ(Frame().GetMode(), kModeDetails);
}

// Counts the mouse presses a window gets.
class PressCounter : public QObject {
public:
    // Returning false lets the event go on to the window, so counting does not change what a click
    // does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a mouse press and 0 for any other event.
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
    int presses = 0;
};

// Unlike a key, a click is not used up by the splash: it closes the splash and still reaches the
// frame, so the counter has to show exactly one press.
TEST_F(ApplicationTest, AboutShowsTheSplashOverTheFrameUntilAClickThatTheFrameGets)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    PressCounter counter;
    Frame().installEventFilter(&counter);
    QWidget* owner = nullptr;
    // Queued before the command, because the command does not return until the splash has gone.
    // The timer fires while the command waits, notes the splash's owner and makes the click that
    // ends the wait. Should there be no splash, owner stays null and the check after it fails.
    QTimer::singleShot(0, &Frame(), [&] {
        if (CSplashWnd* splash = CSplashWnd::GetSplash())
            owner = splash->parentWidget();
        QTest::mouseClick(&Frame(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    });
    EXPECT_TRUE(Frame().OnCmdMsg(ID_APP_ABOUT, nullptr));
    EXPECT_EQ(owner, &Frame());
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(counter.presses, 1);
}

// A command line and whether the start should show the splash for it.
struct SplashCommandLine {
    const char* label;
    QStringList arguments;
    bool splash;
};

void PrintTo(const SplashCommandLine& c, std::ostream* os)
{
    *os << c.label;
}

class StartUpSplash : public ApplicationTest, public ::testing::WithParamInterface<SplashCommandLine> {};

// The splash has come and gone by the time InitInstance returns, so it can be seen only during the
// start. The test therefore watches for it from a timer, and then checks the parser's own flag for
// the same arguments.
TEST_P(StartUpSplash, IsShownUnlessTheCommandLineStartsForAnotherProgramOrForPrinting)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    // Long enough for the check below to come round while the start-up waits.
    CSplashWnd::SetCloseDelay(50);
    bool seen = false;
    QTimer watch;
    // With an interval of 0 the timer fires on each pass of the event loop. Once the splash has
    // been seen, the flag stays set even though the splash goes.
    QObject::connect(&watch, &QTimer::timeout, [&] { seen = seen || CSplashWnd::GetSplash(); });
    watch.start(0);
    CTavikApp& app = Start(GetParam().arguments);
    const bool started = app.InitInstance();
    watch.stop();
    // The delay is shared by all splashes of the process, so it goes back to 0 before the
    // assertion, which could leave the test early.
    CSplashWnd::SetCloseDelay(0);
    ASSERT_TRUE(started);
    EXPECT_EQ(seen, GetParam().splash);
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr) << "the start-up waited for it to go";

    CCommandLineInfo info;
    ParseCommandLine(GetParam().arguments, info);
    EXPECT_EQ(info.m_bShowSplash, GetParam().splash);
}

// The embedding flag is matched in any case and with either prefix, but "/p" for printing is not
// the same as "/P", which is just another flag and leaves the splash on.
INSTANTIATE_TEST_SUITE_P(
    Flags, StartUpSplash,
    ::testing::Values(SplashCommandLine{"Plain", {}, true},
                      SplashCommandLine{"OtherFlag", {QStringLiteral("/x")}, true},
                      SplashCommandLine{"Embedding", {QStringLiteral("/Embedding")}, false},
                      SplashCommandLine{"EmbeddingAnyCase", {QStringLiteral("-embedding")}, false},
                      SplashCommandLine{"Automation", {QStringLiteral("/Automation")}, false},
                      SplashCommandLine{"Print", {QStringLiteral("/p")}, false},
                      SplashCommandLine{"PrintTo", {QStringLiteral("/pt")}, false},
                      SplashCommandLine{"PrintInCapitalsIsAnotherFlag", {QStringLiteral("/P")}, true}),
    [](const ::testing::TestParamInfo<SplashCommandLine>& info) { return std::string(info.param.label); });

// F4 switches to the details in an enabled frame, so staying in the Images mode shows that the
// accelerator was held back.
TEST_F(ApplicationTest, NoKeyStartsACommandWhileTheWindowIsDisabled)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    Frame().setEnabled(false);
    QTest::keyClick(Frame().GetActivePane(), Qt::Key_F4);
    EXPECT_EQ(Frame().GetMode(), kModeImages);
}

// SetFrameDisabled is the frame's own switch: besides the menus and the panes, hidden ones
// included, it also holds back the closing of the window. Switching it off has to bring back what
// it had greyed.
TEST_F(ApplicationTest, ADisabledFrameGreysItsMenusAndPanesAndCannotBeClosed)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    const auto* bar = qobject_cast<QMenuBar*>(Frame().menuWidget());
    ASSERT_NE(bar, nullptr);
    Frame().SetFrameDisabled(true);
    EXPECT_FALSE(bar->actions().front()->isEnabled());
    EXPECT_FALSE(Frame().GetPane(kModeDetails)->isEnabled());
    EXPECT_FALSE(Frame().close());
    Frame().SetFrameDisabled(false);
    EXPECT_TRUE(bar->actions().front()->isEnabled());
    EXPECT_TRUE(Frame().GetPane(kModeDetails)->isEnabled());
}

// The program folder of the tests holds no help files. The quick start item is therefore missing
// and the manual comes first in the Help menu, which is the last popup of the bar.
TEST_F(ApplicationTest, WithoutItsFilesHelpHasNoQuickStartAndTellsWhereTheManualGoes)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    const auto* bar = qobject_cast<QMenuBar*>(Frame().menuWidget());
    const QMenu* help = GetMenuBarPopup(bar, bar->actions().size() - 1);
    ASSERT_FALSE(help->actions().isEmpty());
    EXPECT_EQ(CommandIdOf(help->actions().front()), static_cast<unsigned int>(ID_HELP_MANUAL));

    // The command counts as handled even though the file is missing: the user gets a message that
    // ends with the folder where the manual belongs.
    EXPECT_TRUE(DispatchCommand(Frame(), ID_HELP_MANUAL));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().startsWith(QStringLiteral("Cannot find the user manual file.")));
    EXPECT_TRUE(m_messages.front().endsWith(QStringLiteral(":\n\n") + Frame().GetProgramFolder()));
}

// The bar is replaced with each mode, so it is fetched again after every SetMode. The Images mode
// has the chroma-key menu between its own menus and Mode; the form pages have no menus of their
// own beyond File and Edit.
TEST_F(ApplicationTest, EveryModeMenuBarEndsWithModeAndHelpWithoutOrders)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    const MenuResource chromaKey = {
        MenuItemDef{0, QStringLiteral("Chroma &key"), {MenuItemDef{40001, QStringLiteral("Key"), {}}}}};
    // Supplies the chroma-key menu for this test; it has to be registered before the start builds
    // the bars.
    const MenuResourceRegistration chromaKeyMenu(IDR_CHROMA_KEY_MENU, chromaKey, {});
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    for (const int mode : kPaneModes) {
        ASSERT_TRUE(Frame().SetMode(mode));
        const auto* bar = qobject_cast<QMenuBar*>(Frame().menuWidget());
        ASSERT_NE(bar, nullptr);
        QStringList titles;
        for (const QAction* popup : bar->actions())
            titles.append(popup->text());
        const QStringList expected = mode == kModeImages
            ? QStringList({"&File", "&Edit", "&Images", "Ad&just", "Chroma &key", "&Mode", "&Help"})
            : mode == kModeDetails
            ? QStringList({"&File", "&Edit", "&Subjects", "F&amilies", "F&olders", "&Mode", "&Help"})
            : mode == kModeDesign
            ? QStringList({"&File", "&Edit", "&Layout", "&Image", "&Version", "&Mode", "&Help"})
            : mode == kModeNames
            ? QStringList({"&File", "&Edit", "&View", "&Names", "&Mode", "&Help"})
            : QStringList({"&File", "&Edit", "&Mode", "&Help"});
        EXPECT_EQ(titles, expected) << mode;

        QMenu* modeMenu = GetMenuBarPopup(bar, bar->actions().size() - 2);
        // The check marks are set when the popup is about to open, so the signal is sent by hand
        // in place of opening it. Exactly one mode may then be checked.
        emit modeMenu->aboutToShow();
        int checked = 0;
        for (const QAction* item : modeMenu->actions()) {
            EXPECT_NE(CommandIdOf(item), static_cast<unsigned int>(ID_MODE_ORDERS));
            checked += item->isChecked() ? 1 : 0;
        }
        EXPECT_EQ(checked, 1) << mode;
    }
}

// A pane that counts the commands it is given.
class CountingPane : public CEmptyModePane {
public:
    CountingPane(int mode, int& count)
        : CEmptyModePane(mode)
        , m_count(count)
    {
    }

protected:
    // A command comes in two forms: with a CCmdUI the frame asks for its state, without one it is
    // to be run. Both are answered with true so that the pane counts as its handler, but only a
    // run is counted.
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override
    {
        if (id != ID_FILE_NEW)
            return false;
        if (!ui)
            ++m_count;
        return true;
    }

private:
    int& m_count;
};

// The Images pane is shown and does not take the command, so it goes on to the hidden panes, where
// the details come before the names. Once the names are shown they are asked first, and the count
// of the details stays at 1.
TEST_F(ApplicationTest, ACommandReachesTheShownPaneFirstAndAHiddenPaneOtherwise)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    int details = 0;
    int names = 0;
    // The registrations are made before the start, because InitInstance makes the panes from them.
    // Each gives the frame a counting pane that writes to a local of this test.
    const ModePaneRegistration detailsPane(kModeDetails, [&details](CTheDocument*) {
        return std::make_unique<CountingPane>(kModeDetails, details);
    });
    // A pane whose mode keeps the job's Ctrl+N (the designer's is its own New).
    const ModePaneRegistration namesPane(kModeNames, [&names](CTheDocument*) {
        return std::make_unique<CountingPane>(kModeNames, names);
    });
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(Frame().GetMode(), kModeImages);
    EXPECT_TRUE(DispatchCommand(Frame(), ID_FILE_NEW));
    EXPECT_EQ(details, 1) << "offered in the order of the panes";
    ASSERT_TRUE(Frame().SetMode(kModeNames));
    QTest::keyClick(Frame().GetActivePane(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(names, 1) << "the shown pane comes first";
    EXPECT_EQ(details, 1);
}

constexpr unsigned int kViewMenu = 9001;
constexpr unsigned int kViewCommand = 40101;
constexpr unsigned int kDisabledCommand = 40102;

// A view within a pane: it runs one command and keeps another disabled.
class CommandView : public QWidget, public CCmdTarget {
public:
    using QWidget::QWidget;

    // Takes both commands but enables only the first. Runs of the disabled one are counted apart,
    // so that a test can prove they never come.
    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override
    {
        if (id != kViewCommand && id != kDisabledCommand)
            return false;
        if (ui)
            ui->Enable(id == kViewCommand);
        else
            ++(id == kViewCommand ? runs : disabledRuns);
        return true;
    }

    int runs = 0;
    int disabledRuns = 0;
};

// A pane whose view is its active view; the pane runs the view's command too, when no view
// took it first.
class PaneWithView : public CChildFrame {
public:
    // The view has the pane as its Qt parent, so the pane deletes it and the pointer stays valid
    // as long as the pane does.
    PaneWithView()
        : view(new CommandView(this))
    {
        setCentralWidget(view);
        SetActiveView(view);
    }
    unsigned int GetMenuId() const override { return kViewMenu; }

    CommandView* view;
    int paneRuns = 0;

protected:
    // Takes the run command alone, not the disabled one, so the state of the disabled command can
    // come only from the view.
    bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui) override
    {
        if (id != kViewCommand)
            return false;
        if (!ui)
            ++paneRuns;
        return true;
    }
};

// The search for popups also goes into submenus, since findChildren is recursive. It gives the
// first item with the command id, or null when the bar has none.
QAction* FindCommandItem(const QMenuBar& bar, unsigned int id)
{
    for (QMenu* popup : bar.findChildren<QMenu*>()) {
        for (QAction* item : popup->actions()) {
            if (CommandIdOf(item) == id)
                return item;
        }
    }
    return nullptr;
}

// The order of command handling within the shown pane: the active view first, then the pane
// itself. A command that the view disables is not run at all, neither from the menu nor by
// dispatch.
TEST_F(ApplicationTest, TheShownPanesViewTakesItsCommandsBeforeThePaneAndDisablesWhatItCannotRun)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    const MenuItemDef view{0, QStringLiteral("&View"),
                           {MenuItemDef{kViewCommand, QStringLiteral("Run"), {}},
                            MenuItemDef{kDisabledCommand, QStringLiteral("Never"), {}}}};
    const MenuResourceRegistration menu(kViewMenu, {SharedFileMenu(), view}, {});
    // Filled when the frame makes the pane. The frame owns it, so the pointer is just a way for
    // the test to look inside.
    PaneWithView* pane = nullptr;
    const ModePaneRegistration names(kModeNames, [&pane](CTheDocument*) {
        auto made = std::make_unique<PaneWithView>();
        pane = made.get();
        return made;
    });
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(Frame().SetMode(kModeNames));
    const auto* bar = qobject_cast<QMenuBar*>(Frame().menuWidget());
    ASSERT_NE(bar, nullptr);
    QAction* run = FindCommandItem(*bar, kViewCommand);
    QAction* never = FindCommandItem(*bar, kDisabledCommand);
    ASSERT_TRUE(run && never);

    auto* popup = qobject_cast<QMenu*>(run->parent());
    ASSERT_NE(popup, nullptr);
    // Items are enabled or greyed when their popup is about to open, so the signal has to come
    // before their state is read.
    emit popup->aboutToShow();
    EXPECT_TRUE(run->isEnabled());
    EXPECT_FALSE(never->isEnabled());

    run->trigger();
    // Lets a command that the trigger may have queued run before its effect is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->view->runs, 1);
    EXPECT_EQ(pane->paneRuns, 0) << "the view comes before its pane";
    // Dispatch answers false for a disabled command, and the view's count shows that it was asked
    // for the state but not made to run.
    EXPECT_FALSE(DispatchCommand(Frame(), kDisabledCommand));
    EXPECT_EQ(pane->view->disabledRuns, 0);

    // Without an active view the same command falls through to the pane. The view still exists,
    // and its count of 1 shows that it was passed over.
    pane->SetActiveView(nullptr);
    EXPECT_TRUE(DispatchCommand(Frame(), kViewCommand));
    EXPECT_EQ(pane->paneRuns, 1);
    EXPECT_EQ(pane->view->runs, 1);
}

// A pane whose view runs the command and holds a one-line edit beside it.
class PaneWithEdit : public PaneWithView {
public:
    // The edit is a child of the view, and the base class has made the view before this
    // initializer runs. The same view can thus hold the focus itself or leave it to the edit.
    PaneWithEdit()
        : edit(new QLineEdit(QStringLiteral("12"), view))
    {
    }
    QLineEdit* edit;
};

struct EditKey {
    const char* name;
    QKeySequence key;
};

class EditKeys : public ApplicationTest, public ::testing::WithParamInterface<EditKey> {};

// While an edit has the focus, the keys that select, copy, cut, paste and undo are the edit's,
// even where the mode gives them a command of its own; elsewhere they run the command.
TEST_P(EditKeys, AreTheEditsWhileItHasTheFocus)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    const MenuItemDef view{0, QStringLiteral("&View"), {MenuItemDef{kViewCommand, QStringLiteral("Run"), {}}}};
    // Binds the key of the case to the view's command, so that the mode and the edit both lay
    // claim to it.
    const MenuResourceRegistration menu(kViewMenu, {SharedFileMenu(), view}, {{GetParam().key, kViewCommand}});
    PaneWithEdit* pane = nullptr;
    const ModePaneRegistration names(kModeNames, [&pane](CTheDocument*) {
        auto made = std::make_unique<PaneWithEdit>();
        pane = made.get();
        return made;
    });
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(Frame().SetMode(kModeNames));
    // Qt gives a widget the focus only in the active window, so without this the focus assertion
    // below would fail.
    QApplication::setActiveWindow(&Frame());
    pane->edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pane->edit);
    // A key sequence packs the key and its modifiers into one number, which the two masks take
    // apart: Ctrl+A is 0x04000041, which gives key 0x41 and the Ctrl modifier.
    const int combination = GetParam().key[0];
    const auto key = Qt::Key(combination & ~int(Qt::KeyboardModifierMask));
    const auto modifiers = Qt::KeyboardModifiers(combination & int(Qt::KeyboardModifierMask));
    QTest::keyClick(pane->edit, key, modifiers);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->view->runs, 0) << "the key is the edit's";

    // The same key with the focus on the view now has to run the command; without this half, a key
    // that was never bound would pass the test too.
    pane->view->setFocus();
    QTest::keyClick(pane->view, key, modifiers);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->view->runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Accelerators, EditKeys,
                         ::testing::Values(EditKey{"SelectAll", QKeySequence(QStringLiteral("Ctrl+A"))},
                                           EditKey{"Copy", QKeySequence(QStringLiteral("Ctrl+C"))},
                                           EditKey{"Cut", QKeySequence(QStringLiteral("Ctrl+X"))},
                                           EditKey{"Paste", QKeySequence(QStringLiteral("Ctrl+V"))},
                                           EditKey{"Undo", QKeySequence(QStringLiteral("Ctrl+Z"))}),
                         [](const ::testing::TestParamInfo<EditKey>& info) { return std::string(info.param.name); });

// A pane that notes each time it is shown or hidden.
class NotingPane : public CEmptyModePane {
public:
    NotingPane(int mode, QStringList& notes)
        : CEmptyModePane(mode)
        , m_mode(mode)
        , m_notes(notes)
    {
    }

protected:
    // The mode number is part of the note, so that one list shared by all panes gives the order of
    // events across them.
    void OnShow() override { m_notes.append(QStringLiteral("shown %1").arg(m_mode)); }
    void OnHide() override { m_notes.append(QStringLiteral("hidden %1").arg(m_mode)); }

private:
    int m_mode;
    QStringList& m_notes;
};

// The client area is never left empty between two panes.
TEST_F(ApplicationTest, SwitchingModesShowsTheNewPaneBeforeItHidesTheOld)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    QStringList notes;
    // Each registration is kept on the heap until the test ends, so growing the vector moves the
    // pointers and not the registrations themselves.
    std::vector<std::unique_ptr<ModePaneRegistration>> registrations;
    for (const int mode : kPaneModes) {
        registrations.push_back(std::make_unique<ModePaneRegistration>(
            mode, [mode, &notes](CTheDocument*) { return std::make_unique<NotingPane>(mode, notes); }));
    }
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    // The Images mode is 3. The start notes a single pane as shown and none as hidden, so a pane
    // that has never been shown gets no call to hide it.
    ASSERT_EQ(notes, QStringList({"shown 3"}));
    ASSERT_TRUE(Frame().SetMode(kModeNames));
    ASSERT_TRUE(Frame().SetMode(kModeDetails));
    // From 3 to 4 and then from 4 to 1, each new pane is shown before the old one is hidden.
    EXPECT_EQ(notes, QStringList({"shown 3", "shown 4", "hidden 3", "shown 1", "hidden 4"}));
    EXPECT_TRUE(Frame().GetPane(kModeDetails)->isVisible());
    EXPECT_FALSE(Frame().GetPane(kModeNames)->isVisible());
}

// The exit is announced before anything is torn down, so after a veto the window is still visible
// and the job still open. Once the veto is lifted, the same close goes through and closes the job.
TEST_F(ApplicationTest, AVetoedExitKeepsTheProgramRunning)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    m_log.vetoExit = true;
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(m_log.exitings, 1);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(app.GetDocument()->IsOpen());
    m_log.vetoExit = false;
    EXPECT_TRUE(Frame().close());
    EXPECT_FALSE(app.GetDocument()->IsOpen());
}

// The prefix is taken off and the case of the flag is kept, so "/abc" and "-Def" arrive as "abc"
// and "Def". Both events have to come after the main window was made, as a receiver may need it.
TEST_F(ApplicationTest, CommandLineFlagsBecomeEventsOnceTheMainWindowIsThere)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start({QStringLiteral("/abc"), QStringLiteral("-Def")});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(m_log.parameters, QStringList({"abc", "Def"}));
    EXPECT_EQ(m_log.mainWindowMade, std::vector<bool>({true, true}));
    EXPECT_TRUE(app.GetDocument()->IsOpen()) << "flags name no job";
}

// A job the program cannot open: a job file (in the test's folder, with the given bytes or
// none) or an SQL job, which these tests have no back end for, so that its open answers no.
struct UnopenableJob {
    const char* name;
    const char* job;
    const char* bytes;
};

void PrintTo(const UnopenableJob& c, std::ostream* os) { *os << c.name; }

class UnopenableJobTest : public ApplicationTest, public ::testing::WithParamInterface<UnopenableJob> {
protected:
    // Gives the path or name to open, and writes the file first when the case has bytes for it.
    // The missing file lies in a folder that is not created, so its open has to fail; an SQL name
    // is given back unchanged.
    QString Job()
    {
        const QString job = QString::fromUtf8(GetParam().job);
        if (IsSqlJobPath(job))
            return job;
        const QString path = m_jobs.filePath(job);
        if (GetParam().bytes) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(GetParam().bytes);
        }
        return path;
    }
};

const UnopenableJob kMissingFile{"MissingFile", "missing/Spring.qzh", nullptr};
const UnopenableJob kDamagedFile{"DamagedFile", "Damaged.qzh", "not a job file at all, just some bytes"};
const UnopenableJob kSqlJob{"SqlJob", "SQL:Spring:ABCDEFGH", nullptr};

using CommandLineJob = UnopenableJobTest;

// An open that fails with an error is passed over once the error was shown; only one that
// answers no ends the start.
TEST_P(CommandLineJob, AnErrorIsShownAndANewJobTakesItsPlaceButANoEndsTheStart)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    const bool answersNo = IsSqlJobPath(QString::fromUtf8(GetParam().job));
    // The flag after the job is a marker: flags become events late in the start, so its event
    // tells whether the start ran on to its end.
    CTavikApp& app = Start({Job(), QStringLiteral("/abc")});
    // For the SQL job InitInstance must fail, and for the two files it must succeed although the
    // job could not be opened.
    ASSERT_EQ(app.InitInstance(), !answersNo);
    if (answersNo) {
        EXPECT_FALSE(app.GetDocument()->IsOpen()) << "no empty job in its place";
        EXPECT_TRUE(m_log.parameters.isEmpty());
        return;
    }
    EXPECT_EQ(m_messages.size(), 1) << m_messages.join(u'\n').toStdString();
    ASSERT_TRUE(app.GetDocument()->IsOpen());
    EXPECT_TRUE(app.GetDocument()->GetPathName().isEmpty()) << "a new empty job";
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Brevanto - ") + app.GetDocument()->GetJobFileName());
    EXPECT_EQ(m_log.parameters, QStringList{QStringLiteral("abc")}) << "the start went on to its end";
}

INSTANTIATE_TEST_SUITE_P(Jobs, CommandLineJob, ::testing::Values(kMissingFile, kDamagedFile, kSqlJob),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, WithoutAConnectionOnlySqlJobsEndTheStart)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 2);
    CTavikApp& app = Start();
    int asked = 0;
    app.SetConnectDatabase([&asked](QWidget*) {
        ++asked;
        return false;
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(asked, 1);
}

// With FileOnNew set, the start opens no empty job, so the title is the program's name alone,
// without a separator or a job name.
TEST_F(ApplicationTest, FileOnNewStartsWithoutAJob)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    WriteProfileInt(kSettings, QStringLiteral("FileOnNew"), 1);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(app.GetDocument()->IsOpen());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Brevanto"));
}

// The list outlives the application object; the next test starts from a disabled, empty one.
class WorkspacesReset {
public:
    ~WorkspacesReset()
    {
        GetWorkspaceList().Clear();
        GetWorkspaceList().Enabled = false;
    }
};

TEST_F(ApplicationTest, EnabledWorkspacesStartWithoutAJob)
{
    // A local object, so the list is cleared when the test body ends, even if an assertion leaves
    // it early.
    const WorkspacesReset reset;
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    // Written straight to the profile, so this also shows that the start reads the workspace
    // settings before it decides whether to open a job.
    WriteProfileInt(QStringLiteral("Workspaces"), QStringLiteral("Enabled"), 1);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(GetWorkspaceList().Enabled);
    EXPECT_FALSE(app.GetDocument()->IsOpen());
}

TEST_F(ApplicationTest, TheWorkspacesCommandShowsTheListOverTheFrame)
{
    const WorkspacesReset reset;
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    std::vector<QWidget*> parents;
    // Stands in for the user and answers each dialog with Cancel. Only the workspaces dialog is
    // recorded, so the size check finds both a missing one and one shown twice.
    const ScopedModalRunner runner([&parents](QDialog& dialog) {
        if (dynamic_cast<CWorkspacesDlg*>(&dialog))
            parents.push_back(dialog.parentWidget());
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_TRUE(DispatchCommand(Frame(), ID_WORKSPACES));
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], &Frame());
}

// The tabs are read while the dialog is being run, since it need not exist after the command has
// returned. Their order is part of the check.
TEST_F(ApplicationTest, TheColourManagementCommandShowsTheSheetOverTheFrame)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    std::vector<QWidget*> parents;
    QStringList pages;
    const ScopedModalRunner runner([&](QDialog& dialog) {
        if (auto* sheet = dynamic_cast<CColorManagementDlg*>(&dialog)) {
            parents.push_back(dialog.parentWidget());
            for (int page = 0; page < sheet->Tabs().count(); ++page)
                pages.append(sheet->Tabs().tabText(page));
        }
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_TRUE(DispatchCommand(Frame(), ID_COLOR_MANAGEMENT));
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], &Frame());
    EXPECT_EQ(pages, (QStringList {"Basics", "Bitmaps", "Printer"}));
}

// Two runs of the same command: the first is cancelled and must stay silent, while the second
// fails with an exception, which has to end as one message and not escape from the command.
TEST_F(ApplicationTest, PrintAsksOverTheFrameAndShowsAFailureInItsBox)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.GetDocument()->IsOpen());
    std::vector<QWidget*> parents;
    bool fail = false;
    const ScopedModalRunner runner([&](QDialog& dialog) {
        if (dynamic_cast<CPrintGroupDlg*>(&dialog))
            parents.push_back(dialog.parentWidget());
        // Thrown from inside the modal run, where a failure of the print would come up. The flag
        // is still off in the first run.
        if (fail)
            throw std::runtime_error("The printer went away.");
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_TRUE(DispatchCommand(Frame(), ID_FILE_PRINT));
    EXPECT_EQ(parents, std::vector<QWidget*>{&Frame()});
    EXPECT_TRUE(m_messages.isEmpty());

    fail = true;
    EXPECT_TRUE(DispatchCommand(Frame(), ID_FILE_PRINT));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("The printer went away."))) << m_messages[0].toStdString();
    // Printing must not leave the frame disabled after a failure, or the user could no longer work
    // in it.
    EXPECT_TRUE(Frame().isEnabled());
}

// The start leaves no job open, so dispatch finds the command disabled and answers false without
// showing a dialog.
TEST_F(ApplicationTest, PrintIsOffWithoutAJob)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    WriteProfileInt(kSettings, QStringLiteral("FileOnNew"), 1);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(DispatchCommand(Frame(), ID_FILE_PRINT));
}

// Runs in place of the detail fields sheet and counts the windows it was shown over.
class SheetRecorder {
public:
    // Puts its own function in place of the sheet and keeps the earlier one for the destructor. It
    // answers false, as for a cancelled sheet, so the fields are left as they are.
    SheetRecorder()
        : m_previous(SetDetailFieldsSheet([this](QWidget* parent, DetailFieldSet&) {
            parents.push_back(parent);
            return false;
        }))
    {
    }
    ~SheetRecorder() { SetDetailFieldsSheet(m_previous); }
    // The installed function holds this object's address, and a copy would put the earlier sheet
    // back a second time, so copying is ruled out.
    SheetRecorder(const SheetRecorder&) = delete;
    SheetRecorder& operator=(const SheetRecorder&) = delete;

    std::vector<QWidget*> parents;

private:
    DetailFieldsSheet m_previous;
};

// The sheet is recorded with its parent, so one comparison proves that it came up once and over
// the main window.
TEST_F(ApplicationTest, FieldsSetsUpTheOpenJobsFieldsOverTheMainWindow)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    SheetRecorder sheet;
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.GetDocument()->IsOpen());
    EXPECT_TRUE(DispatchCommand(Frame(), ID_DETAIL_FIELDS));
    EXPECT_EQ(sheet.parents, std::vector<QWidget*>{&Frame()});
}

TEST_F(ApplicationTest, FieldsIsOffWithoutAJob)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    WriteProfileInt(kSettings, QStringLiteral("FileOnNew"), 1);
    SheetRecorder sheet;
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(DispatchCommand(Frame(), ID_DETAIL_FIELDS));
    EXPECT_TRUE(sheet.parents.empty());
}

// The job is open, so it is the kind of job, a job file, that switches the lookup off and not the
// lack of one.
TEST_F(ApplicationTest, SubjectLookupIsOffInAJobFile)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.GetDocument()->IsOpen());
    EXPECT_FALSE(DispatchCommand(Frame(), ID_LOOKUP_SUBJECT));
}

TEST_F(ApplicationTest, TheImageLookupIsOffInAJobFileAndTheExportOpensOverTheMainWindow)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.GetDocument()->IsOpen());
    std::vector<QWidget*> owners;
    // The export dialog is opened through a function set for the whole document class, not through
    // the modal runner, so it is replaced here and put back before the owners are checked.
    const auto previous = CTheDocument::SetImagesExportDialog(
        [&owners](CTheDocument&, QWidget* parent) { owners.push_back(parent); });
    EXPECT_FALSE(DispatchCommand(Frame(), ID_LOOKUP_IMAGE));
    EXPECT_FALSE(DispatchCommand(Frame(), ID_FILE_IMAGE_PREVIEWS));
    EXPECT_TRUE(DispatchCommand(Frame(), ID_EXPORT_IMAGES));
    CTheDocument::SetImagesExportDialog(previous);
    EXPECT_EQ(owners, std::vector<QWidget*>{&Frame()});
}

// The job commands whose dialog the document shows over the main window.
class JobDialogCommand : public ApplicationTest, public ::testing::WithParamInterface<unsigned int> {};

TEST_P(JobDialogCommand, ShowsItsDialogOverTheMainWindow)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.GetDocument()->IsOpen());
    std::vector<QWidget*> owners;
    // Any dialog is recorded here, whatever its class, so a second box opened by the command would
    // fail the comparison below.
    const ScopedModalRunner runner([&owners](QDialog& dialog) {
        owners.push_back(dialog.parentWidget());
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(DispatchCommand(Frame(), GetParam()));
    EXPECT_EQ(owners, std::vector<QWidget*>{&Frame()});
}

INSTANTIATE_TEST_SUITE_P(Commands, JobDialogCommand, ::testing::Values(ID_FILE_NOTES, ID_FILE_PROPERTIES),
                         [](const auto& info) { return info.param == ID_FILE_NOTES ? "Notes" : "Properties"; });

using RecentEntry = UnopenableJobTest;

// Whether the open fails with an error or answers no without a word, the user is told before
// the entry goes.
TEST_P(RecentEntry, WhoseJobDoesNotOpenIsDroppedOnceAMessageSaysSo)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    const QString job = Job();
    const QString other = QStringLiteral("SQL:Autumn:K7QX2M4B");
    // The list is seeded through the profile, which the start reads into the recent files. The
    // second entry shows afterwards whether the first was really taken out.
    WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1"), job);
    WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File2"), other);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ((*app.GetRecentFileList())[0], job);
    // Drops whatever the start may have said, so the messages checked below come from the command
    // alone.
    m_messages.clear();
    EXPECT_TRUE(DispatchCommand(Frame(), ID_FILE_MRU_FILE1));
    ASSERT_FALSE(m_messages.isEmpty());
    // The last message is the one compared, since an open that fails with an error may have shown
    // that error before it.
    EXPECT_EQ(m_messages.back(), RecentEntryDroppedText(job));
    EXPECT_EQ((*app.GetRecentFileList())[0], other) << "the entries below move up";
}

INSTANTIATE_TEST_SUITE_P(Jobs, RecentEntry, ::testing::Values(kMissingFile, kDamagedFile, kSqlJob),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, IdlePassesComeWhileTheQueueIsEmpty)
{
    WriteProfileInt(kSettings, QStringLiteral("JobTypes"), 3);
    CTavikApp& app = Start();
    ASSERT_TRUE(app.InitInstance());

    class IdleSink : public EventSink {
    public:
        bool OnEvent(EventSource*, Event& event) override
        {
            if (auto* idle = dynamic_cast<IdleTimeEvent*>(&event)) {
                ++passes;
                // Asks for another pass after the first and the second, and not after the third,
                // so the count reaches 3 only if the request is honoured.
                idle->MoreIdle = passes < 3;
                if (passes == 3)
                    loop.quit();
            }
            return false;
        }
        int passes = 0;
        QEventLoop loop;
    } sink;
    app.Connect(&sink);
    // Only a guard: the passes come long before it.
    QTimer::singleShot(10000, &sink.loop, &QEventLoop::quit);
    // Nothing else is queued on purpose: the loop runs empty, the idle passes come, and the third
    // one ends it.
    sink.loop.exec();
    EXPECT_EQ(sink.passes, 3);
}

// A slash in front does not settle it: "/abc" is a flag, while "/srv/jobs/Spring.qzh" is the path
// of a job. A dash alone already counts as a flag.
TEST(CommandLine, TellsFlagsFromJobs)
{
    EXPECT_TRUE(IsCommandLineFlag(QStringLiteral("/abc")));
    EXPECT_TRUE(IsCommandLineFlag(QStringLiteral("-Def")));
    EXPECT_TRUE(IsCommandLineFlag(QStringLiteral("-")));
    EXPECT_FALSE(IsCommandLineFlag(QStringLiteral("Spring.qzh")));
    EXPECT_FALSE(IsCommandLineFlag(QStringLiteral("SQL:Spring:K7")));
    EXPECT_FALSE(IsCommandLineFlag(QStringLiteral("/srv/jobs/Spring.qzh")));
}

// The flag before the job does not take its place, and the second job is ignored because the file
// name is already set.
TEST(CommandLine, TakesTheFirstJobAndPassesFlagsOver)
{
    CCommandLineInfo info;
    ParseCommandLine({QStringLiteral("-x"), QStringLiteral("a.qzh"), QStringLiteral("b.qzh")}, info);
    EXPECT_EQ(info.m_strFileName, QStringLiteral("a.qzh"));
}

// The version is read back in the way the splash gets it and compared part by part with the build
// record, so the two cannot drift apart unnoticed.
TEST(StartUp, TheSplashShowsTheBuildTheProgramWasMadeBy)
{
    const ProgramBuild& build = GetProgramBuild();
    const SplashVersion version = ReadProgramSplashVersion();
    EXPECT_TRUE(version.Readable);
    EXPECT_EQ(version.PrivateBuild, build.PrivateBuild);
    EXPECT_EQ(version.ProductName, build.ProductName);
    EXPECT_EQ(version.ProductVersion, build.ProductVersion);
    EXPECT_EQ(version.BuildComputer, build.BuildComputer);
    EXPECT_EQ(version.BuildUser, build.BuildUser);
    EXPECT_EQ(version.BuildDate, build.BuildDate);
}

// The limits are inclusive and each side counts by itself: one pixel less in either the width or
// the height is enough to refuse the start.
TEST(StartUp, NeedsAScreenOfAtLeast800By600)
{
    EXPECT_TRUE(ScreenAllowsStart(QSize(800, 600)));
    EXPECT_FALSE(ScreenAllowsStart(QSize(799, 600)));
    EXPECT_FALSE(ScreenAllowsStart(QSize(800, 599)));
}

} // namespace
