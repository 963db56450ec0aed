#pragma once

#include "mainframe/designfolderdebounce.h"
#include "mainframe/mainframebase.h"

#include "shell/childframe.h"

#include <array>
#include <cstdint>
#include <memory>

class QCloseEvent;
class QMenu;
class QMenuBar;

// The program's main window: one full-size pane per mode, one shown at a time, each bringing
// its menu bar and accelerator table. Commands go to the frame first (its own handlers, then
// the application's), then to the shown pane (its active view, then the pane itself), then to
// every other pane in mode order, so that a pane's commands work while another is shown, and
// last to the document.
// The placement and the mode are kept for the next run (windowstate.h).
class CMainFrame_Group : public CMainFrame_Base {
    Q_OBJECT

public:
    // Makes the panes (not yet in the window) and connects the frame to the application's
    // event source.
    explicit CMainFrame_Group(CTheDocument* document);
    ~CMainFrame_Group() override;

    // The window: its saved placement (not shown yet), the status bar, the hidden panes, and
    // the last mode, or the images mode when the last one cannot be shown.
    bool CreateFrame() override;

    // Shows the mode's pane with its menus and keys; false, and nothing changed, for a mode
    // without a pane.
    bool SetMode(int mode);
    int GetMode() const { return m_mode; }
    CChildFrame* GetActivePane() const { return m_activePane; }
    CChildFrame* GetPane(int mode) const;

    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;

    // Whether the window has closed for good.
    bool IsDestroyed() const { return m_destroyed; }

    // Shows the window as the show command asks (maximised, minimised, or normally).
    void ShowWindow(std::uint32_t showCmd);

    // While the frame exists, changes in the template folders reach the catalogues through
    // this wait.
    DesignFolderDebounce& GetDesignFolderDebounce() { return m_designFolderDebounce; }

protected:
    // The user's close: refused while the job is busy or the window is disabled, and when a
    // sink of the application's event source vetoes the exit; otherwise the job is closed and
    // the program's event loop ends.
    void closeEvent(QCloseEvent* event) override;
    void EnablePaneWindows(bool enabled) override;

private:
    bool OnCreateClient();
    bool OnFrameCommand(unsigned int id, CCmdUI* ui);
    // The document's file commands, after the frame, the application and the panes.
    bool OnDocumentCommand(unsigned int id, CCmdUI* ui);
    // The print run over this window.
    void OnFilePrint();
    // The print setup over the main window, which is drawn again after OK.
    void OnFilePrintSetup();
    // The job's crop guides in their dialog, with the program's guide style.
    void OnAspectRatioGuides();
    // The report of the job's templates; a template chosen there opens in the designer.
    void OnTemplateReport();
    void OnHelpQuickStart();
    void OnHelpManual();
    // Keeps the placement and the mode for the next run; once.
    void OnDestroy();
    QMenuBar* LoadModeMenuBar(unsigned int menuId, int mode);

    QWidget* m_clientArea = nullptr;
    std::array<std::unique_ptr<CChildFrame>, 5> m_panes;
    CChildFrame* m_activePane = nullptr;
    int m_mode = 0;
    bool m_destroyed = false;
    DesignFolderDebounce m_designFolderDebounce;
};
