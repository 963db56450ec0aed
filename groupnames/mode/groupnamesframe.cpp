/*
 * Keeps one names manager in step with the page chosen, between a list pane and an editor pane. A
 * change of page goes through SetCurrentGroup or SetSelectedGroups; both store the edited page
 * first and give up the change when that fails. Document events store, clear or refresh the same
 * manager, while idle events from the application update the tool bar. The splitter exists only
 * after Create, and its columns are sized once, when the main window is visible.
 */
#include "groupnames/mode/groupnamesframe.h"

#include "document/documentevents.h"
#include "document/jobcaption.h"
#include "document/settings/appevents.h"
#include "document/subjects/groupevents.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/errorbox.h"
#include "foundation/events/applicationevents.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/mode/groupnamescommands.h"
#include "groupnames/mode/groupnamesgroupview.h"
#include "groupnames/mode/groupnameslistview.h"
#include "groupnames/mode/groupnamesmodelog.h"
#include "groups/list/groupslistctl.h"
#include "resources/bitmapresource.h"
#include "shell/barstate.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"

#include <vector>

namespace {

const QString kBarsSection = QStringLiteral("Group Names Frame\\Bars\\");
const QString kSplitSection = QStringLiteral("Group Names Frame\\SplitList\\");

// CreateClient and the two view getters must agree on these columns: a getter gives null when the
// pane in its column is of another class.
constexpr int kListColumn = 0;
constexpr int kGroupColumn = 1;

} // namespace

// The manager is made before the event sources are connected, because OnEvent uses it without a
// null check.
CGroupNamesFrame::CGroupNamesFrame(CTheDocument* document, QWidget* parent)
    : CChildFrame(parent)
    , m_document(document)
    , m_manager(std::make_unique<GroupNamesManager>(document))
{
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
}

CGroupNamesFrame::~CGroupNamesFrame()
{
    // A frame whose split was never sized would overwrite the stored layout with sizes nobody
    // chose. The flag also implies that the splitter exists, which SaveLayout relies on.
    if (m_sized)
        SaveLayout();
    // The panes hold the manager; they go before it does.
    delete takeCentralWidget();
}

bool CGroupNamesFrame::Create()
{
    m_toolBar = CreateCommandToolBar(IDR_GROUP_NAMES_TOOLS, QStringLiteral("groupNamesToolBar"));
    if (!m_toolBar || !CreateClient())
        return false;
    // Read back after the bar is made, from the section SaveLayout writes.
    LoadBarStateSafe(*this, kBarsSection);
    return true;
}

bool CGroupNamesFrame::CreateClient()
{
    m_splitter = new CMySplitterWnd;
    if (!m_splitter->CreateStatic(this, 1, 2, AFX_IDW_PANE_FIRST))
        return false;
    m_splitter->SetPane(0, kListColumn, new CGroupNamesListView(m_document, this));
    m_splitter->SetPane(0, kGroupColumn, new CGroupNamesGroupView(m_document, this));
    setCentralWidget(m_splitter);
    return true;
}

void CGroupNamesFrame::ApplySavedOrDefaultSizes()
{
    m_sized = true;
    if (!m_splitter->LoadRowSizes(kSplitSection)) {
        // Without stored sizes the list gets a sixth of the frame, so a width of 1200 pixels gives
        // it 200. The minimum is in dialog units and so follows the dialog font.
        const int minimum = DialogUnitsToPixels(QSize(50, 0), DialogBaseUnits()).width();
        m_splitter->SetColumnInfo(kListColumn, size().width() / 6, minimum);
        m_splitter->SetColumnInfo(kGroupColumn, 0, minimum);
    }
    m_splitter->RecalcLayout();
}

void CGroupNamesFrame::SaveLayout() const
{
    m_splitter->SaveRowSizes(kSplitSection);
    SaveBarState(*this, kBarsSection);
}

// Both OnShow and resizeEvent call this, since either may be the first to find the window visible.
// Later calls do nothing, so a split the user has moved stays put.
void CGroupNamesFrame::SizeSplitOnce()
{
    // At the program's start the mode is chosen before the main window has its size.
    if (!m_sized && m_splitter && window()->isVisible())
        ApplySavedOrDefaultSizes();
}

void CGroupNamesFrame::resizeEvent(QResizeEvent* event)
{
    CChildFrame::resizeEvent(event);
    if (IsShown())
        SizeSplitOnce();
}

unsigned int CGroupNamesFrame::GetMenuId() const
{
    return 596;
}

void CGroupNamesFrame::UpdateToolBar()
{
    if (m_toolBar)
        UpdateToolBarButtons(*m_toolBar);
}

CGroupNamesListView* CGroupNamesFrame::GetListView() const
{
    return m_splitter ? qobject_cast<CGroupNamesListView*>(m_splitter->GetPane(0, kListColumn)) : nullptr;
}

CGroupNamesGroupView* CGroupNamesFrame::GetGroupView() const
{
    return m_splitter ? qobject_cast<CGroupNamesGroupView*>(m_splitter->GetPane(0, kGroupColumn)) : nullptr;
}

void CGroupNamesFrame::OnShow()
{
    SizeSplitOnce();
    ShowJobCaption(*this, m_document);
    if (CGroupNamesGroupView* group = GetGroupView()) {
        group->setFocus();
        // The active flag is what lets the group view accept scans; OnHide takes it away again.
        group->SetActive(true);
    }
}

void CGroupNamesFrame::OnHide()
{
    // A failed save shows its error but does not keep the mode from being left.
    RunUnderStandardHandler([this] { m_manager->save(); });
    if (CGroupNamesGroupView* group = GetGroupView())
        group->SetActive(false);
}

// Callers change m_selectedGroups only after this returns true, so on failure it still names the
// pages to go back to.
bool CGroupNamesFrame::SaveEditedPage()
{
    if (RunUnderStandardHandler([this] { m_manager->save(); }))
        return true;
    // The editor keeps the names that could not be stored, so the list shows their page again.
    if (CGroupNamesListView* list = GetListView())
        list->GetList()->SelectGroups(m_selectedGroups);
    return false;
}

void CGroupNamesFrame::SetCurrentGroup(const CObjectID& group)
{
    if (!SaveEditedPage())
        return;
    // One page also counts as a selection of one, so the commands over whole pages work on it too.
    m_selectedGroups = {group};
    m_currentGroup = group;
    RunUnderStandardHandler([&] { m_manager->load(group); });
}

void CGroupNamesFrame::SetSelectedGroups(const std::vector<CObjectID>& groups)
{
    if (!SaveEditedPage())
        return;
    m_selectedGroups = groups;
    // With several pages chosen none is current, which turns off the copies and details commands.
    m_currentGroup = CObjectID();
    RunUnderStandardHandler([this] { m_manager->clear(); });
}

bool CGroupNamesFrame::OnEvent(EventSource* source, Event& event)
{
    if (source != m_document) {
        // Hidden frames skip the idle work on the buttons.
        if (dynamic_cast<IdleTimeEvent*>(&event) && IsShown())
            UpdateToolBar();
        return false;
    }
    try {
        if (dynamic_cast<FileClosingEvent*>(&event)) {
            // The job closes whatever happens here: the user must learn that the names are lost.
            RunUnderStandardHandler([this] { m_manager->save(); });
            // Reached even when the save fails, because the handler above turns the error into a
            // box and a false result.
            m_manager->clear();
            // The pages chosen are the closing job's; none of them is in the next one.
            m_currentGroup = CObjectID();
            m_selectedGroups.clear();
        } else if (dynamic_cast<FileFreezeEvent*>(&event) || dynamic_cast<PrePrintEvent*>(&event)) {
            // A failure here is caught below and logged, with no error box.
            m_manager->save();
        } else if (auto* changed = dynamic_cast<ChangeItemEvent*>(&event)) {
            // The event carries an object id, but the manager knows subjects by key.
            m_manager->refreshSubject(m_document->GetSubjectKey(changed->ID));
        } else if (auto* folder = dynamic_cast<ItemFolderEvent*>(&event)) {
            m_manager->refreshSubject(m_document->GetSubjectKey(folder->Subject));
        } else if (auto* removed = dynamic_cast<RemoveGroupEvent*>(&event)) {
            // A run over the chosen pages would stop at the one that is gone.
            std::erase(m_selectedGroups, removed->ID);
            // Removing another page leaves the editor and its unsaved names alone.
            if (removed->ID == m_currentGroup) {
                m_currentGroup = CObjectID();
                // The page is gone: what the editor held has nowhere to be stored.
                m_manager->clear();
            }
        }
    } catch (...) {
        // The firing code is not the frame's to fail; the names stay in the editor.
        qCWarning(lcGroupNamesMode).noquote() << "The Names mode could not follow the job:" << DescribeCurrentException();
    }
    return false;
}
