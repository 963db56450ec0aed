/*
 * Builds a split of one row and two columns, the list in the first and the previews in the second,
 * and routes selection and commands between them. Create() comes first; the sizes follow at the
 * first OnShow(), and only a frame that got that far saves its layout on destruction.
 * SetSelection() stores the rows and passes them to the previews, and OnFrameCmdMsg() offers a
 * command to the panes before handling it on those rows.
 */
#include "groups/form/groupformframe.h"

#include "document/jobcaption.h"
#include "document/settings/appevents.h"
#include "foundation/events/applicationevents.h"
#include "groups/form/groupformcommands.h"
#include "groups/form/groupformimagesview.h"
#include "groups/form/groupformlistview.h"
#include "resources/bitmapresource.h"
#include "shell/barstate.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"


#include <utility>

namespace {

const QString kBarsSection = QStringLiteral("Group Form Frame2\\Bars\\");
const QString kSplitSection = QStringLiteral("Group Form Frame2\\Split\\");

constexpr int kListColumn = 0;
constexpr int kImagesColumn = 1;

} // namespace

CGroupFormFrame::CGroupFormFrame(CTheDocument* document, QWidget* parent)
    : CChildFrame(parent)
    , m_document(document)
{
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
}

CGroupFormFrame::~CGroupFormFrame()
{
    // m_sized is set only where m_splitter exists, so SaveLayout() may use it unchecked here; a
    // frame that was never shown leaves the sizes of the earlier run untouched.
    if (m_sized)
        SaveLayout();
}

bool CGroupFormFrame::Create()
{
    m_toolBar = CreateCommandToolBar(IDR_GROUP_FORM_TOOLS, QStringLiteral("groupFormToolBar"));
    if (!m_toolBar || !CreateClient())
        return false;
    // Restored last, when the tool bar exists to be placed.
    LoadBarStateSafe(*this, kBarsSection);
    return true;
}

void CGroupFormFrame::UpdateToolBar()
{
    if (m_toolBar)
        UpdateToolBarButtons(*m_toolBar);
}

bool CGroupFormFrame::OnEvent(EventSource*, Event& event)
{
    // Button states are refreshed in idle time, and a hidden frame skips the work.
    if (dynamic_cast<IdleTimeEvent*>(&event) && IsShown())
        UpdateToolBar();
    return false;
}

bool CGroupFormFrame::CreateClient()
{
    m_splitter = new CMySplitterWnd;
    if (!m_splitter->CreateStatic(this, 1, 2, AFX_IDW_PANE_FIRST))
        return false;
    m_splitter->SetPane(0, kListColumn, new CGroupFormListView(m_document, this));
    m_splitter->SetPane(0, kImagesColumn, new CGroupFormImagesView(m_document));
    setCentralWidget(m_splitter);
    return true;
}

void CGroupFormFrame::ApplySavedOrDefaultSizes()
{
    m_sized = true;
    if (!m_splitter->LoadRowSizes(kSplitSection)) {
        const int minimum = DialogUnitsToPixels(QSize(50, 0), DialogBaseUnits()).width();
        // Multiplying before dividing matters in integers, as 3 / 10 alone would be 0. A frame
        // 1000 pixels wide gives the list 300.
        m_splitter->SetColumnInfo(kListColumn, size().width() * 3 / 10, minimum);
        m_splitter->SetColumnInfo(kImagesColumn, 0, 0);
    }
    m_splitter->RecalcLayout();
}

void CGroupFormFrame::SaveLayout() const
{
    m_splitter->SaveRowSizes(kSplitSection);
    SaveBarState(*this, kBarsSection);
}

unsigned int CGroupFormFrame::GetMenuId() const
{
    return 601;
}

CGroupFormListView* CGroupFormFrame::GetListView() const
{
    return m_splitter ? qobject_cast<CGroupFormListView*>(m_splitter->GetPane(0, kListColumn)) : nullptr;
}

CGroupFormImagesView* CGroupFormFrame::GetImagesView() const
{
    return m_splitter ? qobject_cast<CGroupFormImagesView*>(m_splitter->GetPane(0, kImagesColumn)) : nullptr;
}

void CGroupFormFrame::OnShow()
{
    // Sizes are applied once; later shows keep what the user has dragged since.
    if (!m_sized && m_splitter)
        ApplySavedOrDefaultSizes();
    ShowJobCaption(*this, m_document);
    if (CGroupFormListView* list = GetListView())
        list->setFocus();
}

void CGroupFormFrame::SetSelection(GroupVersionRefs selection)
{
    // The previews get their own copy, so m_selection stays whole for the commands.
    m_selection = std::move(selection);
    if (CGroupFormImagesView* images = GetImagesView())
        images->SetGroups(m_selection);
}

bool CGroupFormFrame::OnFrameCmdMsg(unsigned int id, CCmdUI* ui)
{
    // The first pane that handles the id ends the search. GetListView() and GetImagesView() give
    // null before the split exists, hence the test.
    for (CCmdTarget* pane : {static_cast<CCmdTarget*>(GetListView()), static_cast<CCmdTarget*>(GetImagesView())}) {
        if (pane && pane->OnCmdMsg(id, ui))
            return true;
    }
    using Command = void (CGroupFormFrame::*)();
    Command command = nullptr;
    switch (id) {
    case ID_GROUP_SET_DETAILS: command = &CGroupFormFrame::OnSetDetails; break;
    case ID_GROUP_NEW_VERSION: command = &CGroupFormFrame::OnNewVersion; break;
    case ID_GROUP_REMOVE_VERSION: command = &CGroupFormFrame::OnRemoveVersion; break;
    default: return false;
    }
    // With ui this is a query for the item's state, so nothing is run; without ui the command
    // runs.
    if (ui)
        ui->Enable(!m_selection.empty());
    else
        (this->*command)();
    return true;
}
