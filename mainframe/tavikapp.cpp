// The application object: start-up and shut-down.

#include "mainframe/tavikapp.h"

#include "mainframe/commandids.h"
#include "mainframe/commandlineinfo.h"
#include "mainframe/mainframegroup.h"
#include "mainframe/messagebox.h"
#include "mainframe/recentfilelist.h"
#include "mainframe/settingsmodules.h"
#include "mainframe/splashversionreader.h"
#include "mainframe/tavikqtapplication.h"
#include "mainframe/windowstate.h"

#include "document/documentsettings.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobpaths.h"
#include "document/settings/options.h"
#include "document/sql/mysqllibrary.h"
#include "document/templates/designcatalogues.h"
#include "document/thedocument.h"
#include "document/workspaces/workspace.h"
#include "foundation/errors/errorbox.h"
#include "foundation/events/applicationevents.h"
#include "foundation/files/randomnumbers.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "print/output/printpump.h"
#include "print/pagecache/printpagecache.h"
#include "designengine/designengine.h"
#include "imaging/engine.h"
#include "printerplugins/printerplugindiscovery.h"
#include "registry/profile.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/barcodeeventfilter.h"
#include "shell/busyapp.h"
#include "shell/imageeditor.h"
#include "shell/splashversion.h"
#include "shell/splashwnd.h"
#include "shell/templatefolderrescan.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QScreen>

#include <clocale>
#include <utility>

namespace {

CTavikApp*& TheApp()
{
    static CTavikApp* app = nullptr;
    return app;
}

const QString kRegistryKey = QStringLiteral("Vellacord");
const QString kRecentFileSection = QStringLiteral("Recent File List");
constexpr int kRecentFileCount = 4;
constexpr int kRecentFileDisplayLength = 30;

} // namespace

CTavikApp* GetTavikApp()
{
    return TheApp();
}

bool ScreenAllowsStart(const QSize& screen)
{
    return screen.width() >= 800 && screen.height() >= 600;
}

CTavikApp::CTavikApp(int& argc, char** argv)
    : m_argc(argc)
    , m_argv(argv)
{
    // Qt takes its own options out of the arguments: the command line is read as it came.
    for (int i = 1; i < argc; ++i)
        m_arguments.append(QString::fromLocal8Bit(argv[i]));
    m_idleTimer.setSingleShot(true);
    TheApp() = this;
    SetApplicationEventSource(this);
}

CTavikApp::~CTavikApp()
{
    if (TheApp() == this)
        TheApp() = nullptr;
    if (GetApplicationEventSource() == this)
        SetApplicationEventSource(nullptr);
}

int CTavikApp::Main()
{
    if (!InitInstance()) {
        DestroyMainWindow();
        return ExitInstance();
    }
    return Run();
}

bool CTavikApp::InitInstance()
{
    std::setlocale(LC_COLLATE, "");
    // The screen is asked of the Qt application, so that is made before anything else.
    CreateQtApplication();
    // Scanned codes are told from typing before any widget sees the keys.
    m_barcodeFilter = std::make_unique<BarcodeEventFilter>(static_cast<QApplication*>(qApp), *this);
    qApp->installEventFilter(m_barcodeFilter.get());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !ScreenAllowsStart(screen->size())) {
        AfxMessageBox(LoadStringResource(IDS_SCREEN_TOO_SMALL));
        return false;
    }
    CCommandLineInfo commandLine;
    ParseCommandLine(m_arguments, commandLine);
    // The splash stays up while the rest starts behind it.
    SetSplashVersionSource(ReadProgramSplashVersion);
    SetImageEditorProgramSource([] { return GetOptions().ImageEditor; });
    SetTemplateFolderRescan(ReloadPathCatalogues);
    // A print run keeps the idle work going between its pages.
    SetPrintIdleHook([this](long count) { return OnIdle(count); });
    if (commandLine.m_bShowSplash)
        CSplashWnd::ShowSplashScreen(nullptr);
    // The classes the program makes by class id.
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
    // Settings and jobs name the standard space by its profile file, so it must be there.
    InstallStandardColorProfile();
    registry::SetRegistryKey(kRegistryKey);
    registry::SetProfileName(LoadStringResource(AFX_IDS_APP_TITLE));
    QCoreApplication::setOrganizationName(kRegistryKey);
    QCoreApplication::setApplicationName(LoadStringResource(AFX_IDS_APP_TITLE));
    // Printer plug-ins are found once, before the print settings name one of them.
    DiscoverPrinterPlugIns(PrinterPlugInFolders());

    m_recentFileList = std::make_unique<CMyRecentFileList>(ID_FILE_MRU_FILE1, kRecentFileSection,
                                                           QStringLiteral("File%1"), kRecentFileCount,
                                                           kRecentFileDisplayLength);
    m_recentFileList->ReadList();
    StartModules();
    m_modulesStarted = true;
    InitRandom();
    InitSqlLibrary();

    const std::int32_t jobTypes = GetDocumentSettings().JobTypes;
    const bool documentMade = RunUnderStandardHandler(
        [&] { m_document = std::make_unique<CTheDocument>(DefaultKindOfJobTypes(jobTypes)); });
    if (!documentMade)
        return false;
    m_mainWnd = std::make_unique<CMainFrame_Group>(m_document.get());
    if (!m_mainWnd->CreateFrame()) {
        m_mainWnd.reset();
        return false;
    }
    // The splash is seen for a while after the main window exists, unless a press ends it.
    CSplashWnd::StartCloseTimer();
    CSplashWnd::WaitUntilClosed();
    m_document->SetFileCommandHost(this);
    // Long operations show their progress over the main window and disable it meanwhile.
    SetBusyMainWindow(m_mainWnd.get());
    SetBusyFrameDisabler([frame = m_mainWnd.get()](bool disabled) { frame->SetFrameDisabled(disabled); });
    if (jobTypes == 0 || jobTypes == 2) {
        const bool connected = m_connectDatabase && m_connectDatabase(nullptr);
        if (!connected && jobTypes == 2)
            return false;
    }
    bool jobOpened = false;
    if (!commandLine.m_strFileName.isEmpty()) {
        const StartOutcome outcome = OpenCommandLineJob(commandLine.m_strFileName);
        if (outcome == StartOutcome::Refused)
            return false;
        jobOpened = outcome == StartOutcome::Started;
    }
    // With workspaces the user chooses one for every job made, which the start leaves to them.
    if (!jobOpened && !GetJobFileSettings().FileOnNew && !GetWorkspaceList().Enabled
        && CreateNewJob() != StartOutcome::Started)
        return false;

    // The program is always started for a normal window: it is restored, or maximised when it
    // was closed maximised.
    std::uint32_t showCmd = SW_RESTORE;
    const WINDOWPLACEMENT& saved = GetWindowState().SavedPlacement;
    if (saved.length != 0 && saved.showCmd == SW_SHOWMAXIMIZED)
        showCmd = SW_SHOWMAXIMIZED;

    CCmdLineParamInfo parameters(*this);
    ParseCommandLine(m_arguments, parameters);
    m_mainWnd->ShowWindow(showCmd);
    return true;
}

CTavikApp::StartOutcome CTavikApp::OpenCommandLineJob(const QString& path)
{
    // A named job whose open fails with an error (a damaged file, one in use) is passed over
    // once the error was shown, and the program starts as if no job had been named. Only an
    // open that answers no, having said why itself, ends the program.
    return StartJob([&] { return m_document->OpenJob(path, kOpenFromCommandLine); });
}

CTavikApp::StartOutcome CTavikApp::CreateNewJob()
{
    return StartJob([&] { return m_document->NewJob(QString(), 0, NewJobParameters(), true); });
}

CTavikApp::StartOutcome CTavikApp::StartJob(const std::function<bool()>& start)
{
    bool started = false;
    if (!RunUnderStandardHandler([&] { started = start(); }))
        return StartOutcome::Raised;
    if (!started)
        return StartOutcome::Refused;
    SetCaptionToJob();
    return StartOutcome::Started;
}

void CTavikApp::SetCaptionToJob()
{
    SetCaptionSuffix(m_document->IsOpen() ? m_document->GetJobFileName() : QString());
}

int CTavikApp::ExitInstance()
{
    // A start that failed behind the splash leaves it up; it goes before the Qt application.
    CSplashWnd::CloseSplashScreen();
    DestroyMainWindow();
    SetPrintIdleHook({});
    // The cached pages are temporary files that nothing else deletes.
    FreePageCache();
    m_document.reset();
    ShutdownSql();
    // Settings that were never loaded are not written: the built-in values would replace the
    // user's.
    if (std::exchange(m_modulesStarted, false))
        StopModules();
    m_idleTimer.stop();
    if (qApp) {
        qApp->removeEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            disconnect(dispatcher, nullptr, this, nullptr);
    }
    m_ownQtApplication.reset();
    if (m_recentFileList)
        m_recentFileList->WriteList();
    return 0;
}

void CTavikApp::CreateQtApplication()
{
    if (!QCoreApplication::instance())
        m_ownQtApplication = std::make_unique<CTavikQtApplication>(m_argc, m_argv);
    if (!m_filtering) {
        // Every event passes PreTranslateMessage first, and an empty queue starts an idle pass.
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &CTavikApp::OnQueueEmpty);
        m_filtering = true;
    }
}

void CTavikApp::DestroyMainWindow()
{
    SetBusyFrameDisabler({});
    SetBusyMainWindow(nullptr);
    m_mainWnd.reset();
}

void CTavikApp::SetConnectDatabase(ConnectDatabaseFunction connect)
{
    m_connectDatabase = std::move(connect);
}
