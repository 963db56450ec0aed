/*
 * Joins the folder tree and the images view in a splitter, with a correction bar, a floating
 * import panel and two import dialogs around them. As the tree's owner the frame turns each
 * selection into what the images view shows. Commands are tried on the frame's own table first,
 * then on the tree, the images view and the correction bar. Create must succeed before the frame
 * is used; the splitter gets its sizes later, once the window is visible, and the layout is saved
 * on destruction only if that happened. Without a document the import windows do not exist and
 * their commands are disabled.
 */
#include "groups/images/groupimagesframe.h"

#include "document/jobcaption.h"
#include "document/settings/appevents.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "groups/images/groupimagescommands.h"
#include "groups/images/groupimagesfoldersview.h"
#include "groups/images/groupimageslog.h"
#include "groups/images/groupimagesview.h"
#include "images/imagecorrectdlg.h"
#include "images/import/imagesfromdiskdlg.h"
#include "images/import/imagesfromhotdlg.h"
#include "images/import/hotsourcechannel.h"
#include "images/import/imagesimportpaneldlg.h"
#include "resources/bitmapresource.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/barstate.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"
#include "shell/windowonscreen.h"
#include "shell/viewcommands.h"

#include <cmath>
#include <vector>

namespace {

const QString kBarsSection = QStringLiteral("Images Frame\\Bars\\");
const QString kSplitSection = QStringLiteral("Images Frame\\Split\\");

constexpr int kTreeColumn = 0;
constexpr int kImagesColumn = 1;
constexpr int kCorrectionBarId = 162;

// One command both opens and closes a tool window, as its check mark says.
void ToggleShown(QWidget* window)
{
    // Callers pass pointers that stay null when the window was never made, for instance without a
    // document.
    if (!window)
        return;
    if (window->isVisible()) {
        window->hide();
    } else {
        window->show();
        // A tool window already open behind others would otherwise stay covered when shown again.
        window->raise();
    }
}

} // namespace

CGroupImagesFrame::CGroupImagesFrame(CTheDocument* document, const QString& hotSourcePath, QWidget* parent)
    : CChildFrame(parent)
    , m_document(document)
    , m_hotSourcePath(hotSourcePath.isEmpty() ? HotSourceChannel::DefaultServerPath() : hotSourcePath)
{
    // This connection brings the idle events by which OnEvent keeps the tool bar's buttons up to
    // date.
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
}

CGroupImagesFrame::~CGroupImagesFrame()
{
    // A frame that was never sized has no sizes of its own, and saving it would overwrite the
    // user's stored layout. It also means m_splitter exists when SaveLayout uses it.
    if (m_sized)
        SaveLayout();
    delete m_diskImport.data();
    delete m_hotImport.data();
}

bool CGroupImagesFrame::Create()
{
    m_toolBar = CreateCommandToolBar(IDR_GROUP_IMAGES_TOOLS, QStringLiteral("groupImagesToolBar"));
    if (!m_toolBar || !CreateBars() || !CreateClient())
        return false;
    // The stored state is applied after the bars are made, as it can only place bars that exist,
    // and before the check below, which needs the panel's restored position.
    LoadBarStateSafe(*this, kBarsSection);
    // A panel left open at the last exit comes back shown, where it was: on this screen.
    if (m_importPanel && m_importPanel->isVisible())
        KeepOnScreen(*m_importPanel);
    // Made last, so after a failure above m_hotImport stays null, and OnFrameCmdMsg offers its
    // command only when it is set.
    if (m_document)
        m_hotImport = new CImagesFromHotDlg(*m_document, this, m_hotSourcePath);
    return true;
}

bool CGroupImagesFrame::CreateBars()
{
    m_correctionBar = new CImageCorrectDlg(m_document);
    if (!m_correctionBar->Create(this, Qt::LeftDockWidgetArea, kCorrectionBarId)) {
        qCWarning(lcGroupImages) << "The correction bar could not be made";
        return false;
    }
    // Without the floatable feature the bar can move between dock areas or be closed, but not be
    // pulled out into a window of its own.
    m_correctionBar->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::LeftDockWidgetArea, m_correctionBar);
    if (!m_document)
        return true;
    m_importPanel = new CImagesImportPanelDlg(*m_document, this);
    // Qt matches dock widgets to a saved window state by object name, so changing this name loses
    // the panel's stored place.
    m_importPanel->setObjectName(QStringLiteral("ImagesImportPanel"));
    m_importPanel->setWindowTitle(LoadStringResource(IDS_IMAGES_IMPORT_PANEL));
    // The panel floats where the user put it; it docks nowhere.
    m_importPanel->setAllowedAreas(Qt::NoDockWidgetArea);
    m_importPanel->setFeatures(QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable
                               | QDockWidget::DockWidgetClosable);
    // The dock widget must be given an area to belong to the main window at all; setFloating then
    // takes it out again. It starts hidden, and only the saved state or the command shows it.
    addDockWidget(Qt::RightDockWidgetArea, m_importPanel);
    m_importPanel->setFloating(true);
    m_importPanel->hide();
    return true;
}

bool CGroupImagesFrame::CreateClient()
{
    m_splitter = new CMySplitterWnd;
    if (!m_splitter->CreateStatic(this, 1, 2, AFX_IDW_PANE_FIRST))
        return false;
    auto* images = new CGroupImagesView(m_document);
    // The frame passes itself as the tree's owner, which is how selections in the tree reach the
    // On...Selected methods below.
    m_splitter->SetPane(0, kTreeColumn, new CGroupImagesFoldersView(m_document, this));
    m_splitter->SetPane(0, kImagesColumn, images);
    setCentralWidget(m_splitter);
    // The view is created only after it sits in the splitter and the splitter in the frame, so it
    // already has its final parents.
    if (!images->Create())
        return false;
    // The keys of the view raise commands that the whole route answers (the correction bar's
    // among them).
    images->SetCommandRouter([this](unsigned int id) { DispatchCommand(CommandRoute(), id); });
    return true;
}

void CGroupImagesFrame::ApplySavedOrDefaultSizes()
{
    // Set before any layout work, so a resize event raised by RecalcLayout finds the split done
    // and does not come back here.
    m_sized = true;
    if (!m_splitter->LoadRowSizes(kSplitSection)) {
        const int minimum = DialogUnitsToPixels(QSize(50, 0), DialogBaseUnits()).width();
        // With nothing stored, the tree asks for a third of the frame: 400 pixels of 1200. Both
        // columns share a minimum in dialog units, which follows the size of the font.
        m_splitter->SetColumnInfo(kTreeColumn, size().width() / 3, minimum);
        m_splitter->SetColumnInfo(kImagesColumn, 0, minimum);
    }
    m_splitter->RecalcLayout();
}

void CGroupImagesFrame::SaveLayout() const
{
    m_splitter->SaveRowSizes(kSplitSection);
    SaveBarState(*this, kBarsSection);
}

unsigned int CGroupImagesFrame::GetMenuId() const
{
    return 511;
}

void CGroupImagesFrame::UpdateToolBar()
{
    if (m_toolBar)
        UpdateToolBarButtons(*m_toolBar);
}

CGroupImagesFoldersView* CGroupImagesFrame::GetFoldersView() const
{
    return m_splitter ? qobject_cast<CGroupImagesFoldersView*>(m_splitter->GetPane(0, kTreeColumn)) : nullptr;
}

CGroupImagesView* CGroupImagesFrame::GetImagesView() const
{
    return m_splitter ? qobject_cast<CGroupImagesView*>(m_splitter->GetPane(0, kImagesColumn)) : nullptr;
}

CImagesFromDiskDlg* CGroupImagesFrame::GetDiskImport() const
{
    return m_diskImport.data();
}

CImagesFromHotDlg* CGroupImagesFrame::GetHotImport() const
{
    return m_hotImport.data();
}

void CGroupImagesFrame::SizeSplitOnce()
{
    // Reached from both resizeEvent and OnShow, whichever first finds the window visible. Before
    // that the frame's width is not the one the user will see, and a third of it would be wrong.
    if (!m_sized && m_splitter && window()->isVisible())
        ApplySavedOrDefaultSizes();
}

void CGroupImagesFrame::resizeEvent(QResizeEvent* event)
{
    CChildFrame::resizeEvent(event);
    if (IsShown())
        SizeSplitOnce();
}

void CGroupImagesFrame::OnShow()
{
    // The split is sized before the images view becomes active, so the view starts working at its
    // real width.
    SizeSplitOnce();
    ShowJobCaption(*this, m_document);
    if (CGroupImagesView* images = GetImagesView()) {
        images->SetActive(true);
        images->setFocus();
    }
}

void CGroupImagesFrame::OnHide()
{
    if (CGroupImagesView* images = GetImagesView())
        images->SetActive(false);
}

void CGroupImagesFrame::OnAllSelected()
{
    if (CGroupImagesView* images = GetImagesView())
        images->ShowAll();
}

void CGroupImagesFrame::OnFoldersSelected()
{
    if (CGroupImagesView* images = GetImagesView())
        images->ShowNothing();
}

void CGroupImagesFrame::OnUnallocatedSelected()
{
    if (CGroupImagesView* images = GetImagesView())
        images->ShowUnallocated();
}

void CGroupImagesFrame::OnFolderSelected(const CObjectID& folder)
{
    CGroupImagesView* images = GetImagesView();
    if (!images || !m_document)
        return;
    // A folder without a group page has no images to list, so the view is emptied rather than left
    // on the previous selection.
    if (m_document->HasFolderGroup(folder))
        images->ShowGroup(m_document->GetFolderGroup(folder));
    else
        images->ShowNothing();
}

bool CGroupImagesFrame::OnEvent(EventSource*, Event& event)
{
    // Refreshing on idle spares every state change from having to update the buttons itself; a
    // hidden frame skips the work.
    if (dynamic_cast<IdleTimeEvent*>(&event) && IsShown())
        UpdateToolBar();
    return false;
}

void CGroupImagesFrame::ToggleDiskImport()
{
    if (!m_document)
        return;
    // Made on first use. Toggling hides the dialog and does not destroy it, so the same one comes
    // back next time.
    if (!m_diskImport)
        m_diskImport = new CImagesFromDiskDlg(*m_document, this);
    ToggleShown(m_diskImport.data());
}

void CGroupImagesFrame::ToggleImportPanel()
{
    if (!m_importPanel)
        return;
    // Only opening a hidden panel places it, and only once in the frame's life, so later openings
    // keep the position the user gave it.
    if (!m_panelPlaced && !m_importPanel->isVisible()) {
        // First shown near the bottom right of the main window, clear of the thumbnails' bar.
        m_panelPlaced = true;
        const QSize units = DialogBaseUnits();
        // For a maximized window the normal geometry is the one it returns to when restored; the
        // current geometry serves when there is none.
        const QRect main = window()->normalGeometry().isValid() ? window()->normalGeometry() : window()->geometry();
        // The offsets scale with the dialog font: a base height of 16 puts the panel's top 100
        // pixels above the window's bottom edge. KeepOnScreen below then corrects a position that
        // falls off the screen.
        m_importPanel->move(main.right() - DialogUnitsToPixels(QSize(140, 0), units).width(),
                            main.bottom() - static_cast<int>(std::trunc(units.height() * 6.25)));
    }
    ToggleShown(m_importPanel);
    if (m_importPanel->isVisible())
        KeepOnScreen(*m_importPanel);
}

bool CGroupImagesFrame::OnFrameCmdMsg(unsigned int id, CCmdUI* ui)
{
    const auto shown = [](const QWidget* window) { return [window] { return window && window->isVisible(); }; };
    // The table is built anew on each call because shown captures the window pointer as it is now;
    // a table kept from before the disk dialog was made would hold null for it.
    const std::vector<ViewCommand> commands = {
        {ID_GROUP_IMAGES_IMPORT_DISK, [this] { ToggleDiskImport(); }, [this] { return m_document != nullptr; },
         shown(m_diskImport.data())},
        {ID_GROUP_IMAGES_IMPORT_HOT, [this] { ToggleShown(m_hotImport.data()); }, [this] { return !m_hotImport.isNull(); },
         shown(m_hotImport.data())},
        {ID_GROUP_IMAGES_IMPORT_PANEL, [this] { ToggleImportPanel(); }, [this] { return m_importPanel != nullptr; },
         shown(m_importPanel)},
        // No film scanner is supported: the command stays offered and does nothing.
        {ID_GROUP_IMAGES_FILM_SCANNER, [] { qCInfo(lcGroupImages) << "No film scanner is installed to get images from"; },
         nullptr, nullptr},
    };
    if (DispatchViewCommand(commands, id, ui))
        return true;
    // The first pane that answers ends the search, so the order matters where two panes know the
    // same command. The casts bring three unrelated types to one base, and a null pointer stays
    // null through them, which the check inside relies on.
    for (CCmdTarget* pane : {static_cast<CCmdTarget*>(GetFoldersView()), static_cast<CCmdTarget*>(GetImagesView()),
                             static_cast<CCmdTarget*>(m_correctionBar)}) {
        if (pane && pane->OnCmdMsg(id, ui))
            return true;
    }
    return false;
}
