#include "details/detailsframe.h"

#include "details/detailsdatacommands.h"
#include "details/detailsdataview.h"
#include "details/detailsfoldersview.h"
#include "details/detailslog.h"
#include "details/otherdetailsview.h"
#include "document/documentevents.h"
#include "document/settings/appevents.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "resources/bitmapresource.h"
#include "shell/barcodeevents.h"
#include "shell/barstate.h"
#include "shell/commandtarget.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"

#include <QApplication>

#include <utility>

namespace {

const QString kBarsSection = QStringLiteral("Details Frame\\Bars\\");
const QString kOuterSection = QStringLiteral("Details Frame\\Split 1\\");
const QString kInnerSection = QStringLiteral("Details Frame\\Split 2\\");

// The tree and the other-details grid share the left column; the data view is to their right.
constexpr int kTreeRow = 0;
constexpr int kOtherDetailsRow = 1;
constexpr int kDataViewColumn = 1;

} // namespace

CDetailsFrame::CDetailsFrame(CTheDocument* document, QWidget* parent)
    : CChildFrame(parent)
    , m_document(document)
{
    m_beepTimer.setSingleShot(true);
    m_beepTimer.setInterval(200);
    connect(&m_beepTimer, &QTimer::timeout, this, [] { QApplication::beep(); });
    // Without an application object (a test host) there is no application source to hear.
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
}

CDetailsFrame::~CDetailsFrame()
{
    if (m_sized)
        SaveLayout();
}

void CDetailsFrame::SelectSubject(const CObjectID& subject)
{
    if (CDetailsFoldersView* tree = GetFoldersView()) {
        const CObjectID home = m_document->GetSubjectHomeFolder(subject);
        if (tree->IsAllSelected() || home.isEmpty())
            tree->SelectAllItem();
        else
            tree->SelectFolder(home);
    }
    if (CDetailsDataView* view = GetDataView())
        view->SelectObject(subject);
}

void CDetailsFrame::OnScannedSubject(const CObjectID& subject)
{
    if (subject.isEmpty()) {
        m_beepTimer.start();
        return;
    }
    SelectSubject(subject);
    ItemSelectEvent shown(subject, {}, 3);
    m_document->Fire(shown);
}

bool CDetailsFrame::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<IdleTimeEvent*>(&event)) {
        if (IsShown())
            UpdateToolBar();
    } else if (dynamic_cast<FileClosingEvent*>(&event)) {
        m_pendingSubject.clear();
    } else if (const auto* scan = dynamic_cast<BCSubjectEvent*>(&event)) {
        if (IsShown() && m_document) {
            const auto found = m_document->FindSubjectsByUniqueValue(scan->GetText());
            OnScannedSubject(found.size() == 1 ? CObjectID(found.front()) : CObjectID());
        }
    } else if (const auto* key = dynamic_cast<BCKeyEvent*>(&event)) {
        if (IsShown() && m_document)
            OnScannedSubject(m_document->FindSubjectByKey(key->GetText()));
    } else if (const auto* request = dynamic_cast<ItemSelectEvent*>(&event)) {
        if (request->Value != 0 && request->Flags == 0) {
            if (IsShown())
                SelectSubject(request->ID);
            else
                m_pendingSubject = request->ID;
        }
    } else if (const auto* removed = dynamic_cast<RemoveItemEvent*>(&event)) {
        if (removed->ID == m_pendingSubject)
            m_pendingSubject.clear();
    }
    return false;
}

bool CDetailsFrame::Create()
{
    if (!CreateToolBar())
        return false;
    if (!CreateClient())
        return false;
    LoadBarStateSafe(*this, kBarsSection);
    return true;
}

bool CDetailsFrame::CreateToolBar()
{
    m_toolBar = CreateCommandToolBar(IDR_DETAILSTOOLS, QStringLiteral("detailsToolBar"));
    return m_toolBar != nullptr;
}

void CDetailsFrame::UpdateToolBar()
{
    if (m_toolBar)
        UpdateToolBarButtons(*m_toolBar);
}

bool CDetailsFrame::CreateClient()
{
    m_outer = new CMySplitterWnd;
    if (!m_outer->CreateStatic(this, 1, 2, AFX_IDW_PANE_FIRST))
        return false;
    // Made beside the outer splitter first: a splitter takes any new child as a pane of its own.
    m_inner = new CMySplitterWnd;
    if (!m_inner->CreateStatic(this, 2, 1, AFX_IDW_PANE_FIRST))
        return false;
    m_outer->SetPane(0, 0, m_inner);

    auto* dataView = new CDetailsDataView(m_document);
    m_outer->SetPane(0, kDataViewColumn, dataView);
    if (!dataView->Create()) {
        qCWarning(lcDetails) << "The Details data view could not be made";
        return false;
    }
    m_inner->SetPane(kTreeRow, 0, new CDetailsFoldersView(m_document, this));
    m_inner->SetPane(kOtherDetailsRow, 0, new COtherDetailsView(m_document));
    setCentralWidget(m_outer);
    return true;
}

void CDetailsFrame::ApplySavedOrDefaultSizes()
{
    m_sized = true;
    const QSize client = size();
    const QSize minimum = DialogUnitsToPixels(QSize(50, 50), DialogBaseUnits());
    if (!m_outer->LoadRowSizes(kOuterSection)) {
        m_outer->SetColumnInfo(0, client.width() / 3, minimum.width());
        m_outer->SetColumnInfo(kDataViewColumn, 0, 0);
    }
    if (!m_inner->LoadRowSizes(kInnerSection)) {
        m_inner->SetRowInfo(kTreeRow, client.height() * 2 / 3, minimum.height());
        m_inner->SetRowInfo(kOtherDetailsRow, 0, 0);
    }
    m_outer->RecalcLayout();
    m_inner->RecalcLayout();
}

void CDetailsFrame::SaveLayout() const
{
    m_outer->SaveRowSizes(kOuterSection);
    m_inner->SaveRowSizes(kInnerSection);
    SaveBarState(*this, kBarsSection);
}

unsigned int CDetailsFrame::GetMenuId() const
{
    return 510;
}

CDetailsDataView* CDetailsFrame::GetDataView() const
{
    return m_outer ? qobject_cast<CDetailsDataView*>(m_outer->GetPane(0, kDataViewColumn)) : nullptr;
}

void CDetailsFrame::OnShow()
{
    if (!m_sized && m_outer)
        ApplySavedOrDefaultSizes();
    if (CDetailsDataView* view = GetDataView())
        view->SetActive(true);
    if (!m_pendingSubject.isEmpty())
        SelectSubject(std::exchange(m_pendingSubject, CObjectID()));
}

void CDetailsFrame::OnHide()
{
    if (CDetailsDataView* view = GetDataView())
        view->SetActive(false);
}

// The panes in turn, tree first; the first that answers ends the routing. Delete and Rename
// too: each pane answers them only for its own selection (the tree only while it has the
// focus), so a pane that acted must not be followed by another acting on its own selection.
bool CDetailsFrame::OnFrameCmdMsg(unsigned int id, CCmdUI* ui)
{
    for (const int row : {kTreeRow, kOtherDetailsRow}) {
        if (auto* pane = dynamic_cast<CCmdTarget*>(m_inner->GetPane(row, 0)); pane && pane->OnCmdMsg(id, ui))
            return true;
    }
    CDetailsDataView* view = GetDataView();
    return view && view->OnCmdMsg(id, ui);
}

void CDetailsFrame::OnSelectAll()
{
    if (CDetailsDataView* view = GetDataView())
        view->ShowAll();
    if (COtherDetailsView* details = GetOtherDetailsView())
        details->ShowJob();
}

void CDetailsFrame::OnSelectUnallocated()
{
    if (CDetailsDataView* view = GetDataView())
        view->ShowUnallocated();
    ClearOtherDetails();
}

void CDetailsFrame::OnSelectFoldersRoot()
{
    if (CDetailsDataView* view = GetDataView())
        view->ShowNone();
    ClearOtherDetails();
}

void CDetailsFrame::OnSelectFolder(const CObjectID& folder)
{
    if (CDetailsDataView* view = GetDataView())
        view->ShowFolder(folder);
    if (COtherDetailsView* details = GetOtherDetailsView())
        details->ShowFolder(folder);
}

void CDetailsFrame::OnSelectFamilySet(const CObjectID&)
{
    if (CDetailsDataView* view = GetDataView())
        view->ShowNone();
    ClearOtherDetails();
}

void CDetailsFrame::OnSelectFamily(const CObjectID& family)
{
    if (CDetailsDataView* view = GetDataView())
        view->ShowFamily(family);
    if (COtherDetailsView* details = GetOtherDetailsView())
        details->ShowFamily(family);
}

CDetailsFoldersView* CDetailsFrame::GetFoldersView() const
{
    return m_inner ? qobject_cast<CDetailsFoldersView*>(m_inner->GetPane(kTreeRow, 0)) : nullptr;
}

COtherDetailsView* CDetailsFrame::GetOtherDetailsView() const
{
    return m_inner ? qobject_cast<COtherDetailsView*>(m_inner->GetPane(kOtherDetailsRow, 0)) : nullptr;
}

void CDetailsFrame::ClearOtherDetails()
{
    if (COtherDetailsView* details = GetOtherDetailsView())
        details->ClearGrid();
}
