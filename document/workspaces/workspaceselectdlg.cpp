/*
 * Lets the user pick a workspace by typing its code or by choosing a row. Typed text is looked up
 * in m_rows and moves the grid's focus; a row change in the grid writes its code back into the
 * box, with m_followingGrid breaking the circle. The focused grid row, not the text, decides
 * whether OK is enabled and which code is handed back.
 */
#include "document/workspaces/workspaceselectdlg.h"

#include "document/workspaces/workspace.h"
#include "document/workspaces/workspacegrid.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/nmhdr.h"
#include "shell/modalrunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The result is held by reference and has to outlive the dialog. The list is read only here, so
// later changes to it do not show.
CWorkspaceSelectDlg::CWorkspaceSelectDlg(const CWorkspaceList& list, QString& result, QWidget* parent)
    : QDialog(parent)
    , m_result(result)
    , m_grid(new CGridCtrl(this))
    , m_code(new QLineEdit(this))
{
    setWindowTitle(tr("Select Workspace"));
    OpenAtLayoutSize(*this);
    auto* codeLabel = new QLabel(tr("&Code"), this);
    codeLabel->setBuddy(m_code);
    SetDialogItemId(m_code, kCodeId);
    m_grid->EditingEnabled = false;
    m_grid->FocusFrameHidden = true;
    SetUpWorkspaceGrid(*m_grid);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(m_code, 1);
    auto* buttons = new QHBoxLayout;
    m_noWorkspace = new QPushButton(tr("&No workspace"), this);
    // An auto-default button can take the Enter key, which here would clear the result.
    m_noWorkspace->setAutoDefault(false);
    SetDialogItemId(m_noWorkspace, kNoWorkspaceId);
    buttons->addWidget(m_noWorkspace);
    buttons->addStretch();
    m_ok = AddOkCancelButtons(*this, *buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(codeRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(360, 260);

    for (int index = 0; index < list.GetCount(); ++index) {
        const Workspace& workspace = list.GetAt(index);
        const int row = m_grid->InsertRow(QString());
        m_grid->SetItemText(row, kWorkspaceCodeColumn, workspace.Code);
        m_grid->SetItemText(row, kWorkspaceDescriptionColumn, workspace.Description);
        // "Abc" and "ABC" share one key; typing either goes to the row inserted first.
        if (!m_rows.contains(workspace.Code.toCaseFolded()))
            m_rows.insert(workspace.Code.toCaseFolded(), row);
    }
    // Brings grid and OK button into line with the still empty code box; the signal is not
    // connected yet, so this has to be called directly.
    OnCodeChanged(m_code->text());

    connect(m_code, &QLineEdit::textChanged, this, &CWorkspaceSelectDlg::OnCodeChanged);
    // Connected after the rows are in, so that filling the grid does not reach OnGridNotify.
    connect(m_grid, &CGridCtrl::notify, this,
            [this](const CGridCtrl::NotifyRecord& record) { OnGridNotify(record.hdr.code); });
    connect(m_noWorkspace, &QPushButton::clicked, this, &CWorkspaceSelectDlg::OnNoWorkspace);
    connect(m_ok, &QPushButton::clicked, this, &CWorkspaceSelectDlg::accept);
}

CWorkspaceSelectDlg::~CWorkspaceSelectDlg()
{
    // The grid is a child and is deleted by the base class, after this class's members are gone. A
    // notification sent that late must not run the handler.
    disconnect(m_grid, nullptr, this, nullptr);
}

int CWorkspaceSelectDlg::DoModal()
{
    return RunModal(*this);
}

void CWorkspaceSelectDlg::OnCodeChanged(const QString& text)
{
    // setText in OnGridNotify comes back here at once. With the same code in rows 2 and 5,
    // choosing row 5 would otherwise jump to row 2.
    if (m_followingGrid)
        return;
    m_grid->SelectCells(CGridCtrl::CellRange());
    const auto it = m_rows.constFind(text.toCaseFolded());
    if (it == m_rows.constEnd()) {
        // Without a focused row CurrentWorkspaceRow gives -1, and UpdateOk below disables OK.
        m_grid->SetFocusCell(-1, -1);
    } else {
        m_grid->SelectRows(*it, *it);
        m_grid->SetFocusCell(*it, kWorkspaceCodeColumn);
        m_grid->EnsureVisible(*it, kWorkspaceCodeColumn);
    }
    UpdateOk();
}

void CWorkspaceSelectDlg::OnGridNotify(int code)
{
    if (code == CGridCtrl::GN_ROWSELCHANGED) {
        m_followingGrid = true;
        m_code->setText(CurrentCode());
        m_followingGrid = false;
        UpdateOk();
    } else if (code == NM_DBLCLK) {
        if (CurrentWorkspaceRow(*m_grid) >= 0)
            m_result = CurrentCode();
        QDialog::accept();
    }
}

void CWorkspaceSelectDlg::OnNoWorkspace()
{
    m_result.clear();
    // The base version is called because this class's accept returns early without a current row
    // and would otherwise overwrite the cleared result.
    QDialog::accept();
}

void CWorkspaceSelectDlg::accept()
{
    // The dialog can be accepted by other ways than the OK button, so the row is checked here as
    // well.
    if (CurrentWorkspaceRow(*m_grid) < 0)
        return;
    m_result = CurrentCode();
    QDialog::accept();
}

void CWorkspaceSelectDlg::UpdateOk()
{
    m_ok->setEnabled(CurrentWorkspaceRow(*m_grid) >= 0);
}

QString CWorkspaceSelectDlg::CurrentCode() const
{
    const int row = CurrentWorkspaceRow(*m_grid);
    return row < 0 ? QString() : m_grid->GetItemText(row, kWorkspaceCodeColumn);
}
