#include "shell/textlisteditor.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/folderpicker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kTextColumn = 1;

QPushButton* AddButton(QVBoxLayout& column, const QString& text, int id)
{
    auto* button = new QPushButton(text);
    SetDialogItemId(button, id);
    button->setAutoDefault(false);
    column.addWidget(button);
    return button;
}

} // namespace

CTextListEditor::CTextListEditor(const TextListEditorIds& ids, QWidget* parent)
    : QWidget(parent)
{
    SetDialogItemId(&m_grid, ids.grid);
    m_grid.SetDlgCtrlID(ids.grid);
    auto* buttons = new QVBoxLayout;
    m_up = AddButton(*buttons, QString(), ids.up);
    m_up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_down = AddButton(*buttons, QString(), ids.down);
    m_down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_add = AddButton(*buttons, tr("&New"), ids.add);
    m_remove = AddButton(*buttons, tr("&Remove"), ids.remove);
    if (ids.browse != 0)
        m_browse = AddButton(*buttons, QStringLiteral("..."), ids.browse);
    buttons->addStretch();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(&m_grid, 1);
    row->addLayout(buttons);

    SetUpGrid();
    connect(m_up, &QPushButton::clicked, this, &CTextListEditor::OnMoveUp);
    connect(m_down, &QPushButton::clicked, this, &CTextListEditor::OnMoveDown);
    connect(m_add, &QPushButton::clicked, this, &CTextListEditor::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CTextListEditor::OnRemove);
    if (m_browse)
        connect(m_browse, &QPushButton::clicked, this, &CTextListEditor::OnBrowse);
    connect(&m_grid, &CGridCtrl::notify, this, &CTextListEditor::OnGridNotify);
    UpdateButtons();
}

CTextListEditor::~CTextListEditor()
{
    disconnect(&m_grid, nullptr, this, nullptr);
}

void CTextListEditor::SetUpGrid()
{
    m_grid.EditingEnabled = true;
    m_grid.EditOnTyping = true;
    m_grid.EditOnClick = true;
    m_grid.RowMode = true;
    m_grid.SingleSelection = true;
    m_grid.ColumnResizeAllowed = false;
    m_grid.HeaderClickEnabled = false;
    m_grid.SetColumnCount(2);
    m_grid.SetRowCount(0);
    m_grid.SetFixedRowCount(0);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetColumnWidth(0, static_cast<int>(DialogBaseUnits().width() * 6.5 / 4));
    m_grid.SetFillColumn(kTextColumn);
}

void CTextListEditor::SetTexts(const QStringList& texts)
{
    m_grid.SetRedraw(false);
    m_grid.DeleteNonFixedRows();
    for (const QString& text : texts) {
        const int row = m_grid.InsertRow(QString());
        m_grid.SetItemText(row, kTextColumn, text);
    }
    m_grid.SetRedraw(true, true);
    UpdateButtons();
}

QStringList CTextListEditor::Texts()
{
    m_grid.EndEditing();
    QStringList texts;
    for (int row = m_grid.GetFixedRowCount(); row < m_grid.GetRowCount(false); ++row)
        texts.append(m_grid.GetItemText(row, kTextColumn));
    return texts;
}

QPushButton* CTextListEditor::Button(int id) const
{
    for (QPushButton* button : {m_up, m_down, m_add, m_remove, m_browse}) {
        if (button && DialogItemId(button) == id)
            return button;
    }
    return nullptr;
}

int CTextListEditor::CurrentRow() const
{
    const int row = m_grid.GetFocusCell().row;
    return row >= m_grid.GetFixedRowCount() && row < m_grid.GetRowCount(false) ? row : -1;
}

void CTextListEditor::UpdateButtons()
{
    const int row = CurrentRow();
    const bool current = row >= 0;
    m_remove->setEnabled(current);
    if (m_browse)
        m_browse->setEnabled(current);
    m_up->setEnabled(current && row > m_grid.GetFixedRowCount());
    m_down->setEnabled(current && row + 1 < m_grid.GetRowCount(false));
}

void CTextListEditor::OnAdd()
{
    m_grid.EndEditing();
    const int row = m_grid.InsertRow(QString());
    m_grid.SelectRow(row, true);
    m_grid.SetFocusCell(row, kTextColumn);
    m_grid.EnsureVisible(row, kTextColumn);
    m_grid.setFocus();
    m_grid.EditCell(row, kTextColumn, 0);
    UpdateButtons();
}

void CTextListEditor::OnRemove()
{
    if (const int row = CurrentRow(); row >= 0)
        m_grid.DeleteRow(row);
    UpdateButtons();
}

void CTextListEditor::OnBrowse()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    m_grid.EndEditing();
    const QString folder = PickFolder(this, m_grid.GetItemText(row, kTextColumn));
    if (!folder.isEmpty())
        m_grid.SetItemText(row, kTextColumn, folder);
    m_grid.RedrawRow(row);
    UpdateButtons();
}

void CTextListEditor::OnMoveUp()
{
    MoveCurrentRow(-1);
}

void CTextListEditor::OnMoveDown()
{
    MoveCurrentRow(1);
}

void CTextListEditor::MoveCurrentRow(int by)
{
    const int row = CurrentRow();
    const int target = row + by;
    if (row >= 0 && target >= m_grid.GetFixedRowCount() && target < m_grid.GetRowCount(false)) {
        m_grid.EndEditing();
        // The focus and the selection move with the row.
        m_grid.SwapRows(row, target);
    }
    UpdateButtons();
}

void CTextListEditor::OnGridNotify(const CGridCtrl::NotifyRecord& record)
{
    if (record.hdr.code == CGridCtrl::GN_ROWSELCHANGED || record.hdr.code == CGridCtrl::GN_FOCUSCHANGED)
        UpdateButtons();
}
