// The SQL job dialog's job list: read one row per posted call, so that the dialog keeps
// handling keys between rows and each key starts a new listing instead of waiting.
#include "document/sqldialogs/sqljobselectdlg.h"

#include "document/sql/sqlserver.h"
#include "foundation/errors/errorbox.h"
#include "shell/controls/nmhdr.h"
#include "shell/controls/picklist.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QScopedValueRollback>

#include <string>

void CSqlJobSelectDlg::RefreshJobList()
{
    std::string filter;
    const auto addTerm = [&filter](const char* term, std::int32_t id) {
        if (id == 0)
            return;
        if (!filter.empty())
            filter += " AND";
        filter += term + std::to_string(static_cast<std::uint32_t>(id));
    };
    addTerm(" SeasonID=", SelectedId(m_seasonList));
    addTerm(" WorkspaceID=", SelectedId(m_workspaceList));
    addTerm(" AccountID=", SelectedId(m_accountList));

    m_pickList->ResetContent();
    // Rows of an earlier text never reach the list.
    m_pendingResult.reset();
    m_pendingStatement.reset();
    ++m_listing;

    std::string statement = "SELECT Name,JobID,JobKey FROM Jobs WHERE Name LIKE ?";
    if (!filter.empty())
        statement += " AND" + filter;
    statement += " AND IsActive!=0 ORDER BY Name,JobID";
    auto prepared = m_connection->Prepare(statement, 1);
    // The typed text is a prefix; a "%" or "_" in it is a wildcard the user may type on
    // purpose. It stays a bound value, so no text of the user becomes part of the statement.
    prepared->BindValue(0, sql::Value::FromString(m_jobEdit->text() + u'%'));
    m_pendingResult = prepared->Execute();
    m_pendingStatement = std::move(prepared);
    PostListNextRow();
}

bool CSqlJobSelectDlg::IsListing() const
{
    return static_cast<bool>(m_pendingResult);
}

void CSqlJobSelectDlg::PostListNextRow()
{
    QMetaObject::invokeMethod(this, [this, listing = m_listing] { ListNextRow(listing); }, Qt::QueuedConnection);
}

void CSqlJobSelectDlg::ListNextRow(unsigned int listing)
{
    if (listing != m_listing || !m_pendingResult)
        return;
    bool more = false;
    RunUnderStandardHandler([&] {
        if (!m_pendingResult->Next())
            return;
        sql::Value name;
        sql::Value jobId;
        sql::Value jobKey;
        m_pendingResult->GetColumn(0, &name);
        m_pendingResult->GetColumn(1, &jobId);
        m_pendingResult->GetColumn(2, &jobKey);
        // Existing jobs are only shown, greyed, while a job is being named.
        const int index = m_pickList->AddItem(name.ToQString(), m_mode != SqlJobDialogOpen);
        VARIANT data{};
        data.vt = VT_INT;
        data.intVal = jobId.ToInt();
        m_pickList->SetItemData(index, oleauto::Variant(data));
        m_jobMap.insert(data.intVal, JobEntry{name.ToQString(), jobKey.ToQString()});
        more = true;
    });
    if (more) {
        PostListNextRow();
        return;
    }
    m_pendingResult.reset();
    m_pendingStatement.reset();
    if (m_mode == SqlJobDialogOpen && m_pickList->GetCount() == 1) {
        // The only match becomes current without changing what was typed.
        const QScopedValueRollback<bool> setting(m_settingSelection, true);
        m_pickList->SetCurSel(0);
    }
    UpdateControls();
}

void CSqlJobSelectDlg::OnPickListNotify(const NMHDR& header)
{
    if (header.code == CPickList::NotifyCurrentChanged) {
        if (!m_settingSelection)
            OnPickListSelChange();
    } else if (header.code == NM_DBLCLK) {
        OnOK();
    }
}

void CSqlJobSelectDlg::OnPickListSelChange()
{
    const int current = m_pickList->GetCurSel();
    if (current >= 0) {
        // Set by the program: the list stays as it is.
        m_jobEdit->setText(m_pickList->GetCurText());
        m_jobEdit->end(false);
        m_jobText = m_jobEdit->text();
        CopyJobTextToAuxiliaryName();
    }
    UpdateControls();
}

// The paging and arrow keys in the job edit move through the job list instead.
bool CSqlJobSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_jobEdit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_PageUp: m_pickList->PageUp(); break;
    case Qt::Key_PageDown: m_pickList->PageDown(); break;
    case Qt::Key_Up: m_pickList->SelectPrevious(); break;
    case Qt::Key_Down: m_pickList->SelectNext(); break;
    default: return QDialog::eventFilter(watched, event);
    }
    OnPickListSelChange();
    return true;
}
