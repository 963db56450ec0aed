// The program follows its template folders: a change on disk reaches the catalogue through
// the watcher, the user-interface thread and the main frame's wait; the templates found are
// reported, and one chosen there opens in the designer.
#include "frametestsupport.h"

#include "mainframe/commandids.h"
#include "mainframe/mainframegroup.h"
#include "mainframe/menubuilding.h"
#include "mainframe/modepanes.h"
#include "mainframe/tavikapp.h"

#include "design/designframe.h"
#include "design/designsreportdlg.h"
#include "document/jobcaption.h"
#include "document/templates/designtemplate.h"
#include "shell/commandtarget.h"
#include "shell/controls/gridctrl.h"
#include "shell/modalrunner.h"

#include "document/templates/designcataloguesupport.h"
#include "document/templates/designevents.h"
#include "document/templates/designs.h"
#include "document/thedocument.h"
#include "foundation/files/imagepaths.h"
#include "registry/profile.h"
#include "shell/templatefolderrescan.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Counts the announcements that the templates changed. The program sends other events to its sinks
// too, so the type is checked before counting.
class DesignsChangeSink : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<DesignsChange*>(&event))
            ++count;
        return false;
    }
    int count = 0;
};

// The constructor only prepares the profile and the program object. Each test calls InitInstance
// itself, after laying down the template files and settings that the start has to find.
class DesignFolderWatchTest : public FrameTest {
protected:
    DesignFolderWatchTest()
    {
        WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("JobTypes"), 3);
        WriteProfileInt(QStringLiteral("Paths\\Designs"), QStringLiteral("Count"), 1);
        // Path1 is the single folder that Count announces. It is the test's temporary folder, so
        // the catalogue lists just what a test saves there.
        WriteProfileString(QStringLiteral("Paths\\Designs"), QStringLiteral("Path1"), m_designs.path());
        m_app = std::make_unique<CTavikApp>(m_arguments.argc(), m_arguments.argv());
    }
    ~DesignFolderWatchTest() override
    {
        // The sink is declared after the program and is therefore destroyed before it.
        // Disconnecting first keeps the program from calling a dead sink, and also runs for the
        // tests that never connected it.
        m_app->Disconnect(&m_changes);
        m_app->ExitInstance();
    }

    // Members are destroyed in reverse order, so the folder and the arguments outlast the program
    // that was built on them.
    QTemporaryDir m_designs;
    ProgramArguments m_arguments;
    std::unique_ptr<CTavikApp> m_app;
    DesignsChangeSink m_changes;
};

TEST_F(DesignFolderWatchTest, ADeletedTemplateLeavesAfterTheWaitWithOneAnnouncement)
{
    SaveDesignFile(m_designs.filePath(QStringLiteral("Class.qxw")), QStringLiteral("Class photo"));
    // This second template stays on disk, which shows at the end that only the deleted one left
    // the catalogue.
    SaveDesignFile(m_designs.filePath(QStringLiteral("Team.qxw")));
    ASSERT_TRUE(m_app->InitInstance());
    CDesigns& designs = *m_app->GetDocument()->GetDesigns();
    ASSERT_TRUE(designs.GetGroupSet().Contains(QStringLiteral("Class")));
    ASSERT_TRUE(designs.IsWatching());
    // Connected after the start, so that the first listing of the templates is not counted.
    m_app->Connect(&m_changes);
    DesignFolderDebounce& debounce = m_app->GetMainWnd()->GetDesignFolderDebounce();
    // Shortens the wait before a rescan. The limits of 10000 ms below only bound a slow system, as
    // qWaitFor returns once its condition holds.
    debounce.SetDelay(std::chrono::milliseconds(50));

    ASSERT_TRUE(QFile::remove(m_designs.filePath(QStringLiteral("Class.qxw"))));
    // The watcher's thread tells of the change when the system does; the wait is the test's.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !designs.GetGroupSet().Contains(QStringLiteral("Class")); }, 10000));
    // One deletion can bring several notices from the system, and a late one may start the wait
    // again. The count is read only after the wait has ended and the queued events have run, so a
    // second announcement would show up in it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !debounce.IsWaiting(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_changes.count, 1);
    EXPECT_TRUE(designs.GetGroupSet().Contains(QStringLiteral("Team")));
}

TEST_F(DesignFolderWatchTest, WithoutMonitoringTheProgramListsTheTemplatesButFollowsNoFolder)
{
    // Has to be written before InitInstance, which sets up the watching. The listing at the start
    // is made regardless of it.
    WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("MonitorTemplatePaths"), 0);
    SaveDesignFile(m_designs.filePath(QStringLiteral("Class.qxw")));
    ASSERT_TRUE(m_app->InitInstance());
    const CDesigns& designs = *m_app->GetDocument()->GetDesigns();
    EXPECT_TRUE(designs.GetGroupSet().Contains(QStringLiteral("Class")));
    EXPECT_FALSE(designs.IsWatching());
}

TEST_F(DesignFolderWatchTest, AChangedFolderListOfTheOptionsRescansTheCatalogues)
{
    ASSERT_TRUE(m_app->InitInstance());
    CDesigns& designs = *m_app->GetDocument()->GetDesigns();
    QTemporaryDir added;
    ASSERT_TRUE(added.isValid());
    SaveDesignFile(added.filePath(QStringLiteral("Added.qxw")));
    // The folder is not in the list yet, so finding its template later can only come from the
    // changed list.
    ASSERT_FALSE(designs.GetGroupSet().Contains(QStringLiteral("Added")));
    m_app->Connect(&m_changes);

    // The first folder stays in the list and the second is added. The checks follow the rescan
    // without any waiting, so it has to finish before it returns, and two folders still give one
    // announcement.
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {m_designs.path(), added.path()});
    // What the options dialog calls when its "Designs" list changed.
    RescanTemplateFolders();
    EXPECT_TRUE(designs.GetGroupSet().Contains(QStringLiteral("Added")));
    EXPECT_EQ(m_changes.count, 1);
}

TEST_F(DesignFolderWatchTest, TheTemplateReportOpensTheChosenTemplateInTheDesigner)
{
    // Supplies the pane that the frame makes for the design mode. It is registered before the
    // program starts and stays so until the test body ends; a pane that fails to create is given
    // as null.
    const ModePaneRegistration designPane(kModeDesign, [](CTheDocument* document) -> std::unique_ptr<CChildFrame> {
        auto frame = std::make_unique<CDesignFrame>(document, 4);
        if (!frame->Create())
            return nullptr;
        return frame;
    });
    const QString path = m_designs.filePath(QStringLiteral("Class.qxw"));
    SaveDesignFile(path);
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame_Group& frame = *m_app->GetMainWnd();
    // Starting in another mode is what gives the later check of the mode its meaning.
    ASSERT_NE(frame.GetMode(), kModeDesign);
    // The shared File menu offers the report after the colour management.
    std::vector<unsigned int> fileCommands;
    for (const QAction* item : frame.menuBar()->actions().front()->menu()->actions())
        fileCommands.push_back(CommandIdOf(item));
    const auto colour = std::find(fileCommands.begin(), fileCommands.end(), ID_COLOR_MANAGEMENT);
    // Both iterators are checked before colour[1] is read, since reading at or past the end of the
    // vector is undefined.
    ASSERT_NE(colour, fileCommands.end());
    ASSERT_NE(colour + 1, fileCommands.end());
    EXPECT_EQ(colour[1], ID_TEMPLATE_REPORT);
    int reports = 0;
    // Stands in for the user at modal dialogs. Any dialog other than the report is rejected, so an
    // unexpected one cannot block the test, and only reports are counted.
    const ScopedModalRunner runner([&reports](QDialog& dialog) {
        auto* report = dynamic_cast<CDesignsReportDlg*>(&dialog);
        if (!report)
            return static_cast<int>(QDialog::Rejected);
        ++reports;
        const CGridCtrl& grid = *report->Grid();
        // Row 0 is left out as the heading row. Opening the matching row sets the dialog's result,
        // which is then handed back as if the user had closed it.
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            if (grid.GetItemText(row, CDesignsReportDlg::kNameColumn) == QStringLiteral("Class.qxw"))
                report->OpenRow(row);
        }
        return report->result();
    });
    EXPECT_TRUE(DispatchCommand(frame, ID_TEMPLATE_REPORT));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(frame.GetMode(), kModeDesign);
    const auto* designer = dynamic_cast<CDesignFrame*>(frame.GetPane(kModeDesign));
    ASSERT_NE(designer, nullptr);
    ASSERT_NE(designer->GetTemplate(), nullptr);
    // The full path is compared, so a template of the same name from another folder would not
    // pass.
    EXPECT_EQ(designer->GetTemplate()->GetSource().path, path);
    // The main window keeps showing the job whatever template is opened.
    EXPECT_EQ(frame.windowTitle(), JobCaption(m_app->GetDocument()->GetJobFileName()));
}

} // namespace
