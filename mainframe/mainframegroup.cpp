/*
 * Runs the main window with one pane per working mode, all lying over the same client area. The
 * constructor creates the pane objects, CreateFrame gives them their windows and restores the last
 * placement and mode, and SetMode then shows one pane and exchanges the menu bar and accelerator
 * table along with it. Commands arrive in OnCmdMsg, with a CCmdUI to ask for their state or with
 * null to run them, and pass along a chain of handlers until one claims them. Closing first gets
 * consent, then closes the job, and OnDestroy stores placement and mode for the next start.
 */
#include "mainframe/mainframegroup.h"

#include "design/designframe.h"
#include "design/designsreportdlg.h"
#include "details/detailsdatacommands.h"
#include "mainframe/commandids.h"
#include "mainframe/framelog.h"
#include "mainframe/menubuilding.h"
#include "mainframe/messagebox.h"
#include "mainframe/modemenubar.h"
#include "mainframe/modepanes.h"
#include "mainframe/showoptionsdialog.h"
#include "mainframe/tavikapp.h"
#include "mainframe/windowstate.h"
#include "mainframe/workspacesdlg.h"

#include "document/settings/options.h"
#include "document/templates/designs.h"
#include "foundation/errors/errorbox.h"
#include "document/thedocument.h"
#include "print/command/printgroups.h"
#include "print/setup/printsetupdlg.h"
#include "render/colormanagement/colormanagementdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/splashwnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The client area: every pane covers it whole.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Hidden panes are resized as well, so a pane already has the right size when its mode is
        // chosen.
        for (QObject* child : children()) {
            if (auto* pane = qobject_cast<CChildFrame*>(child))
                pane->setGeometry(rect());
        }
    }
};

struct ModeCommand {
    unsigned int id;
    int mode;
};

constexpr ModeCommand kModeCommands[] = {
    {ID_MODE_DETAILS, kModeDetails}, {ID_MODE_ORDERS, kModeOrders}, {ID_MODE_IMAGES, kModeImages},
    {ID_MODE_NAMES, kModeNames},     {ID_MODE_FORM, kModeForm},     {ID_MODE_DESIGN, kModeDesign},
};

const ModeCommand* FindModeCommand(unsigned int id)
{
    for (const ModeCommand& command : kModeCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

// The job commands the document carries out over this window.
using DocumentHandler = void (CTheDocument::*)();

struct DocumentCommandHandler {
    unsigned int id;
    DocumentHandler handler;
};

constexpr DocumentCommandHandler kDocumentHandlers[] = {
    {ID_DETAIL_FIELDS, &CTheDocument::OnDetailFields},
    {ID_DETAILS_IMPORT, &CTheDocument::OnDetailsItemsImport},
    // The shared File menu's item runs the same import in every mode.
    {ID_FILE_IMPORT_TEXT, &CTheDocument::OnDetailsItemsImport},
    {ID_GROUP_NAMES_IMPORT, &CTheDocument::OnGroupNamesImport},
    {ID_GROUP_NAMES_EXPORT, &CTheDocument::OnExportGroupNames},
    {ID_FILE_NOTES, &CTheDocument::OnFileNotes},
    {ID_FILE_PROPERTIES, &CTheDocument::OnFileProperties},
};

// The groups of job commands the document knows by id and carries out with the id; a command
// whose state the document leaves undecided is enabled or not by its group.
struct DocumentCommandFamily {
    bool (*owns)(unsigned int id);
    bool (CTheDocument::*run)(unsigned int id);
    bool enabledWhenUndecided;
};

constexpr DocumentCommandFamily kDocumentCommandFamilies[] = {
    {&CTheDocument::IsImageCommand, &CTheDocument::OnImageCommand, false},
    {&CTheDocument::IsTransferCommand, &CTheDocument::OnTransferCommand, true},
    {&CTheDocument::IsFileCommand, &CTheDocument::OnFileCommand, true},
};

DocumentHandler FindDocumentHandler(unsigned int id)
{
    for (const DocumentCommandHandler& command : kDocumentHandlers) {
        if (command.id == id)
            return command.handler;
    }
    return nullptr;
}

// The result also indexes m_panes, since the constructor fills both in the same order. A mode
// without an entry gives -1, which callers must test before indexing.
int PaneIndex(int mode)
{
    const auto it = std::find(std::begin(kPaneModes), std::end(kPaneModes), mode);
    return it == std::end(kPaneModes) ? -1 : static_cast<int>(it - std::begin(kPaneModes));
}

// The size a first start opens with.
QSize DefaultWindowSize()
{
    QSize size(1024, 768);
    // Width and height are limited separately: with 1280 x 720 available, 1024 x 768 becomes 1024
    // x 720.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    return size;
}

// A placement that lies on no screen any more (a screen was taken away) is moved onto the
// first one.
WINDOWPLACEMENT OnScreen(WINDOWPLACEMENT placement)
{
    const QRect rect = NormalRect(placement);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        // Any overlap is enough to keep the placement, so a window that lies partly off a screen
        // stays where the user left it.
        if (screen->availableGeometry().intersects(rect))
            return placement;
    }
    if (!screens.isEmpty()) {
        const QPoint origin = screens.front()->availableGeometry().topLeft();
        // Only the position changes. An 800 x 600 window moved to a screen whose available area
        // starts at (0, 25) gets the edges 0, 25, 800, 625. Without a screen the placement is
        // returned as it came.
        placement.rcNormalPosition = {origin.x(), origin.y(), origin.x() + rect.width(), origin.y() + rect.height()};
    }
    return placement;
}

} // namespace

CMainFrame_Group::CMainFrame_Group(CTheDocument* document)
    : CMainFrame_Base(document)
{
    // Slot i must hold the pane of kPaneModes[i], because PaneIndex relies on that order. The
    // panes get their windows later, in OnCreateClient. Code that walks the slots allows for an
    // empty one.
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i] = CreateModePane(kPaneModes[i], document);
}

CMainFrame_Group::~CMainFrame_Group()
{
    // Stores placement and mode if the window was not closed before. It has to come while the
    // window still exists to be measured; after a normal close it does nothing.
    OnDestroy();
    // The panes go before the window they live in.
    for (auto& pane : m_panes)
        pane.reset();
}

bool CMainFrame_Group::CreateFrame()
{
    setWindowTitle(GetBaseTitle());
    const WINDOWPLACEMENT& saved = GetWindowState().SavedPlacement;
    // A length of 0 means that no placement has been saved yet, as on a first start.
    if (saved.length != 0)
        ApplyWindowPlacement(this, OnScreen(saved));
    else
        resize(DefaultWindowSize());
    // Called for its effect: QMainWindow creates its status bar on the first request.
    statusBar();
    if (!OnCreateClient())
        return false;
    // No menu bar until the first mode brings its own.
    setMenuBar(nullptr);
    // The stored mode may have no pane. SetMode then returns false without changing anything, and
    // the images mode is tried instead.
    if (!SetMode(GetWindowState().LastMode))
        SetMode(kModeImages);
    return true;
}

bool CMainFrame_Group::OnCreateClient()
{
    m_clientArea = new ClientArea(this);
    setCentralWidget(m_clientArea);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        // An empty slot is passed over, but a pane that cannot create its window makes CreateFrame
        // fail as a whole.
        if (m_panes[i] && !m_panes[i]->CreatePane(m_clientArea, m_clientArea->rect(), kPaneModes[i]))
            return false;
    }
    return true;
}

CChildFrame* CMainFrame_Group::GetPane(int mode) const
{
    const int index = PaneIndex(mode);
    return index < 0 ? nullptr : m_panes[index].get();
}

bool CMainFrame_Group::SetMode(int mode)
{
    CChildFrame* pane = GetPane(mode);
    // Tested before any member changes, so a failed switch leaves the current pane, menu and keys
    // as they were.
    if (!pane)
        return false;
    // Choosing the current mode again counts as success and does not rebuild the menu bar.
    if (mode == m_mode)
        return true;
    m_mode = mode;
    CChildFrame* const previous = std::exchange(m_activePane, pane);
    const unsigned int menuId = pane->GetMenuId();
    QMenuBar* menuBar = LoadModeMenuBar(menuId, mode);
    // The old bar, which may hold the item that asked for this mode, is deleted later.
    setMenuBar(menuBar);
    // Loaded with the same id as the menu, so that keys and menu items always belong to the same
    // mode.
    m_accelerators = LoadAcceleratorResource(menuId);
    // The new pane covers the client area before the old one goes, so that no empty client
    // area shows in between.
    const bool focusInPrevious = previous && previous->isAncestorOf(QApplication::focusWidget());
    pane->ShowFrame();
    if (previous)
        previous->HideFrame();
    // The keys follow the shown pane unless they are elsewhere.
    QWidget* focus = QApplication::focusWidget();
    // Hiding a pane makes Qt move the focus out of it, which is why focusInPrevious was read
    // before the exchange. Focus that was outside the old pane, for instance in another window, is
    // left alone.
    if (!focus || (focusInPrevious && !pane->isAncestorOf(focus)))
        pane->setFocus();
    return true;
}

QMenuBar* CMainFrame_Group::LoadModeMenuBar(unsigned int menuId, int mode)
{
    const CommandItemHook hook = [this](QAction* item) { ConnectCommandItem(item); };
    QMenuBar* menuBar = BuildModeMenuBar(menuId, mode, IsQuickStartPresent(), hook);
    // findChildren searches the whole tree, so nested submenus also get their items updated just
    // before they open.
    for (QMenu* popup : menuBar->findChildren<QMenu*>())
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdatePopup(popup); });
    return menuBar;
}

bool CMainFrame_Group::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    // The first handler to return true ends the search, so the order decides who gets an id that
    // several of them know.
    if (OnFrameCommand(id, ui))
        return true;
    if (CTavikApp* app = GetTavikApp(); app && app->OnCmdMsg(id, ui))
        return true;
    // The shown pane is asked before the hidden ones, so it wins a command they share. The hidden
    // panes still get their turn, which lets a command work outside its own mode.
    if (m_activePane && m_activePane->OnCmdMsg(id, ui))
        return true;
    for (const auto& pane : m_panes) {
        if (pane && pane.get() != m_activePane && pane->OnCmdMsg(id, ui))
            return true;
    }
    return OnDocumentCommand(id, ui);
}

bool CMainFrame_Group::OnDocumentCommand(unsigned int id, CCmdUI* ui)
{
    CTheDocument* document = GetAppDocument();
    // With no document this test and the next both fail, and the function returns false below,
    // leaving the command unclaimed.
    if (const auto handler = FindDocumentHandler(id); document && handler) {
        // Here a state the document leaves undecided counts as disabled.
        if (ui)
            ui->Enable(document->UpdateCommand(id).value_or(false));
        else
            (document->*handler)();
        return true;
    }
    if (document && id == ID_LOOKUP_SUBJECT) {
        if (ui)
            ui->Enable(document->OnUpdateLookupSubject());
        else
            document->OnLookupSubject();
        return true;
    }
    if (!document)
        return false;
    // The first group that owns the id takes it, so the table's order matters if two groups
    // overlap. When UpdateCommand gives no value, an image command is disabled, while a transfer
    // or file command is enabled.
    for (const DocumentCommandFamily& family : kDocumentCommandFamilies) {
        if (!family.owns(id))
            continue;
        if (ui)
            ui->Enable(document->UpdateCommand(id).value_or(family.enabledWhenUndecided));
        else
            (document->*family.run)(id);
        return true;
    }
    return false;
}

bool CMainFrame_Group::OnFrameCommand(unsigned int id, CCmdUI* ui)
{
    // With a CCmdUI the call may only report state; the command itself runs only when ui is null.
    // The mode commands report by a check mark on the current mode.
    if (const ModeCommand* command = FindModeCommand(id)) {
        if (ui)
            ui->SetCheck(m_mode == command->mode);
        else
            SetMode(command->mode);
        return true;
    }
    // Cases that do nothing with ui still return true: that claims the command and keeps it from
    // being offered further along the chain.
    switch (id) {
    case ID_ASPECT_RATIO_GUIDES:
        if (ui)
            ui->Enable(GetAppDocument() && GetAppDocument()->UpdateCommand(id).value_or(false));
        else
            OnAspectRatioGuides();
        return true;
    case ID_HELP_QUICK_START:
        if (!ui)
            OnHelpQuickStart();
        return true;
    case ID_HELP_MANUAL:
        if (!ui)
            OnHelpManual();
        return true;
    case ID_FILE_PRINT:
        if (ui)
            ui->Enable(GetAppDocument() && GetAppDocument()->UpdateCommand(id).value_or(false));
        else
            OnFilePrint();
        return true;
    case ID_FILE_PRINT_SETUP:
        if (!ui)
            OnFilePrintSetup();
        return true;
    case ID_OPTIONS:
        if (!ui)
            ShowOptionsDialog(GetOptions(), this, 0);
        return true;
    case ID_APP_ABOUT:
        // The About box is the splash over this window, up until a key or mouse press.
        if (!ui) {
            CSplashWnd::ShowSplashScreen(this);
            CSplashWnd::WaitUntilClosed();
        }
        return true;
    case ID_WORKSPACES:
        if (!ui) {
            CWorkspacesDlg dialog(GetWorkspaceList(), this);
            dialog.DoModal();
        }
        return true;
    case ID_COLOR_MANAGEMENT:
        if (!ui) {
            CColorManagementDlg dialog(this, GetAppDocument());
            dialog.DoModal();
        }
        return true;
    case ID_TEMPLATE_REPORT:
        if (ui)
            ui->Enable(GetAppDocument() != nullptr);
        else
            OnTemplateReport();
        return true;
    case ID_APP_EXIT:
        // Disabled under the same busy test that makes closeEvent refuse. Running it goes through
        // close(), so the user gets the same questions as when closing the window directly.
        if (ui)
            ui->Enable(!GetAppDocument() || !GetAppDocument()->IsBusy());
        else
            close();
        return true;
    default:
        return false;
    }
}

void CMainFrame_Group::OnFilePrint()
{
    CTheDocument* document = GetAppDocument();
    if (!document)
        return;
    // The run may fail at any step; the user sees why in the standard boxes and the window
    // stays usable.
    if (!RunUnderStandardHandler([&] { PrintGroups(*document, this); }))
        qCWarning(lcFrame) << "The print run ended with an error";
}

void CMainFrame_Group::OnFilePrintSetup()
{
    CPrintSetupDlg dialog(this);
    // Repaints the window after accepted settings; a cancelled dialog needs no repaint.
    if (dialog.DoModal() == QDialog::Accepted)
        update();
}

void CMainFrame_Group::OnAspectRatioGuides()
{
    CTheDocument* document = GetAppDocument();
    if (!document)
        return;
    // The guide style is the program's option, not the job's: the dialog shows it and hands
    // back the user's choice.
    COptions& options = GetOptions();
    // The dialog works on a copy, so the option changes only when EditAspectRatios returns true.
    bool solidLines = options.SolidARLines;
    if (document->EditAspectRatios(this, solidLines))
        options.SolidARLines = solidLines;
}

void CMainFrame_Group::OnTemplateReport()
{
    CTheDocument* document = GetAppDocument();
    CDesigns* designs = document ? document->GetDesigns() : nullptr;
    if (!designs)
        return;
    CDesignsReportDlg dialog(*designs, this);
    // Cancelling, or accepting without a chosen template, leaves the current mode as it is.
    if (dialog.DoModal() != QDialog::Accepted || dialog.GetChosenPath().isEmpty())
        return;
    // The switch comes first, so that the designer is the shown pane when it opens the template or
    // asks its question.
    if (!SetMode(kModeDesign))
        return;
    // The designer asks about its own unsaved template before it opens the chosen one.
    if (auto* designer = dynamic_cast<CDesignFrame*>(GetPane(kModeDesign)))
        designer->OpenTemplate(dialog.GetChosenPath());
}

void CMainFrame_Group::OnHelpQuickStart()
{
    // Looked up again at the moment of use, since IsQuickStartPresent tells only what was there at
    // construction. If the file is gone, nothing happens.
    if (QFileInfo::exists(GetQuickStartPath()))
        QDesktopServices::openUrl(QUrl::fromLocalFile(GetQuickStartPath()));
}

void CMainFrame_Group::OnHelpManual()
{
    if (QFileInfo::exists(GetManualPath())) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(GetManualPath()));
        return;
    }
    QString text = LoadStringResource(IDS_CANNOT_FIND_MANUAL);
    // "%1!s!" is a placeholder in the Windows message format. It is replaced as plain text by the
    // folder, including its trailing separator.
    text.replace(QStringLiteral("%1!s!"), GetProgramFolder());
    AfxMessageBox(text, this);
}

void CMainFrame_Group::ShowWindow(std::uint32_t showCmd)
{
    switch (showCmd) {
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        showMinimized();
        break;
    default:
        showNormal();
        break;
    }
}

void CMainFrame_Group::closeEvent(QCloseEvent* event)
{
    // A close that follows an accepted one goes straight through, without asking again or closing
    // the job twice.
    if (m_destroyed) {
        event->accept();
        return;
    }
    CTheDocument* document = GetAppDocument();
    CTavikApp* app = GetTavikApp();
    // QueryExit stands last because it can ask the user about unsaved work; that question is
    // spared when a disabled frame or a busy document refuses the close anyway.
    if (IsFrameDisabled() || (document && document->IsBusy()) || (app && !app->QueryExit())) {
        event->ignore();
        return;
    }
    // The job is closed only once nothing can refuse any more, so a cancelled exit leaves it open.
    if (document)
        document->CloseJob();
    event->accept();
    OnDestroy();
    // The program's event loop ends with its main window; before it runs there is none to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

void CMainFrame_Group::OnDestroy()
{
    // Both closeEvent and the destructor come here. Only the first call stores anything, so the
    // destructor cannot overwrite what was recorded at closing.
    if (m_destroyed)
        return;
    m_destroyed = true;
    WindowState& state = GetWindowState();
    state.SavedPlacement = GetWindowPlacement(this);
    state.LastMode = m_mode;
}

void CMainFrame_Group::EnablePaneWindows(bool enabled)
{
    for (const auto& pane : m_panes) {
        // Disabling a pane's widget also disables the controls inside it, so they need no handling
        // of their own.
        if (pane)
            pane->setEnabled(enabled);
    }
}
