#pragma once

#include "shell/commandtarget.h"

#include "document/filecommandhost.h"
#include "foundation/events/eventbus.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class BarcodeEventFilter;
class CMainFrame_Group;
class CMyRecentFileList;
class CTheDocument;
class QApplication;
class QWidget;

// Start-up, the event loop and shut-down in one object, which also owns the single job
// document for as long as the program runs. Its event source doubles as the program-wide
// one (idle, exit, command line), so a window or service that cares only has to connect a
// sink here instead of knowing who raises what. Only one exists, on the user-interface
// thread.
class CTavikApp : public QObject, public EventSource, public CCmdTarget, public FileCommandHost {
    Q_OBJECT

public:
    // The arguments stay the caller's; they must outlive the object.
    CTavikApp(int& argc, char** argv);
    ~CTavikApp() override;

    // The whole run: the start-up, then the event loop; after a failed start the main window
    // goes and the shut-down runs. The program's exit code.
    int Main();

    // The start-up sequence; false ends the program.
    bool InitInstance();
    // Runs the event loop until the main window has gone, then the shut-down. The loop's exit
    // code, or the shut-down's when the loop gave 0.
    int Run();
    // The shut-down sequence: the main window and the document go, the SQL client ends, every
    // settings owner saves (when the start-up loaded them), the Qt application goes (when this
    // object made it), the recent-file list is written.
    int ExitInstance();

    // One idle pass, count rising while the passes follow each other: raises IdleTimeEvent;
    // true when another pass is wanted at once.
    bool OnIdle(long count);
    // Sees every event of the program before its receiver does; true swallows it.
    bool PreTranslateMessage(QObject* receiver, QEvent* event);
    // Handles the events that are waiting, once.
    bool PumpMessage();

    void FireEvent(Event& event);
    // Raises ExitingEvent; true when no sink vetoed.
    bool QueryExit();

    // Opens the job named by a job-file path or an "SQL:" name in the one document (the job
    // open already when it is that job) and puts it first in the recent-file list; reports its
    // own failures. When the open job refuses to close, says so and opens nothing. The
    // document, or null when the job was not opened.
    CTheDocument* OpenDocumentFile(const QString& path);

    // The recent-file entries: each opens its job, and an entry that did not open is dropped;
    // when the job itself failed to open, a message says so first.
    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;

    CTheDocument* GetDocument() const { return m_document.get(); }

    // What the document's file commands ask of the application: the main window, its caption
    // and the recent-file list.
    QWidget* GetMainWindow() override;
    void SetCaptionSuffix(const QString& jobFileName) override;
    void AddToRecentFileList(const QString& path) override;
    void RemoveFromRecentFileList(const QString& path) override;
    CMainFrame_Group* GetMainWnd() const { return m_mainWnd.get(); }
    CMyRecentFileList* GetRecentFileList() const { return m_recentFileList.get(); }

    // How the start-up connects to the SQL server when "JobTypes" asks for it: shows the
    // connection dialog over the parent until the user connects or cancels; true when there
    // is a usable connection. Without one, the start-up goes on unconnected.
    using ConnectDatabaseFunction = std::function<bool(QWidget* parent)>;
    void SetConnectDatabase(ConnectDatabaseFunction connect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // How an open by name ended: the job is open, the open job was kept (unsaved work, or
    // it refused to close), or the named job did not open.
    enum class OpenOutcome { Opened, Kept, Failed };
    OpenOutcome OpenJobByName(const QString& path);
    void CreateQtApplication();
    void DestroyMainWindow();
    void OnQueueEmpty();
    // How an attempt at the first job ended: the job is there (the caption names it), the
    // open or new answered no, or it raised an error that the standard handler has shown.
    enum class StartOutcome { Started, Refused, Raised };
    StartOutcome OpenCommandLineJob(const QString& path);
    StartOutcome CreateNewJob();
    // Opens or makes the first job under the standard handler.
    StartOutcome StartJob(const std::function<bool()>& start);
    void SetCaptionToJob();

    int& m_argc;
    char** m_argv;
    QStringList m_arguments;
    std::unique_ptr<QApplication> m_ownQtApplication;
    std::unique_ptr<CMyRecentFileList> m_recentFileList;
    std::unique_ptr<CTheDocument> m_document;
    std::unique_ptr<CMainFrame_Group> m_mainWnd;
    std::unique_ptr<BarcodeEventFilter> m_barcodeFilter;
    ConnectDatabaseFunction m_connectDatabase;
    // Re-armed by every idle pass, so that the passes come at least this often.
    QTimer m_idleTimer;
    long m_idleCount = 0;
    bool m_inIdle = false;
    bool m_filtering = false;
    bool m_modulesStarted = false;
};

// The application object of the run; null when there is none.
CTavikApp* GetTavikApp();

// The start-up refuses a screen smaller than 800 x 600 pixels.
bool ScreenAllowsStart(const QSize& screen);
