#include "render/luts/lutsdlg.h"

#include "document/images/lutlist.h"
#include "foundation/files/randomnumbers.h"
#include "render/luts/lutcurveeditor.h"
#include "render/luts/lutgrid.h"
#include "render/renderlog.h"
#include "shell/commandbuttons.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/dialogunits.h"
#include "shell/modalrunner.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int kDialogWidthUnits = 347;
constexpr int kDialogHeightUnits = 258;
constexpr int kMoveButtonUnits = 14;

// The resources have no arrow icons of their own: the style's arrows stand in.
QPushButton* MoveButton(QWidget* parent, int id, QStyle::StandardPixmap arrow)
{
    QPushButton* button = AddCommandButton(parent, id, QString());
    button->setIcon(parent->style()->standardIcon(arrow));
    button->setFixedSize(DialogUnitsToPixels(QSize(kMoveButtonUnits, kMoveButtonUnits), DialogBaseUnits()));
    return button;
}

// An entry without a table, or with one of a class the editor cannot draw (GetTableObject
// says which), shows a fresh curve; it becomes the entry's only when it is taken back.
void ShowInEditor(const LutEntry& entry, CLutCurveEditor& editor)
{
    if (std::optional<qyvImage::LutObject> table = entry.GetTableObject()) {
        editor.SetTable(*table);
        return;
    }
    qyvImage::LutObject fresh;
    fresh.SetMode(entry.output ? qyvImage::LutObject::kOutputMode : qyvImage::LutObject::kInputMode);
    editor.SetTable(fresh);
}

// A table the user did not draw on stays as stored: one the editor could draw would come back
// the same, and one it could not must not become the fresh curve it showed by a mere visit.
void TakeFromEditor(LutEntry& entry, const CLutCurveEditor& editor)
{
    if (entry.HasTable() && !editor.IsModified())
        return;
    entry.SetTableObject(editor.GetTable());
}

} // namespace

CLUTsDlg::CLUTsDlg(LutList& list, bool outputMode, const CObjectID& initialId, QWidget* parent)
    : QDialog(parent)
    , m_list(list)
    , m_outputMode(outputMode)
    , m_grid(new CLutGrid(QStringLiteral("Description"), this))
    , m_editor(new CLutCurveEditor(this))
    , m_new(AddCommandButton(this, IDC_NEW, QStringLiteral("&New")))
    , m_remove(AddCommandButton(this, IDC_REMOVE, QStringLiteral("&Remove")))
    , m_up(MoveButton(this, IDC_UP, QStyle::SP_ArrowUp))
    , m_down(MoveButton(this, IDC_DOWN, QStyle::SP_ArrowDown))
{
    setWindowTitle(QStringLiteral("Look Up Table (LUT) Editor"));
    SetDialogItemId(m_grid, IDC_GRID);
    m_grid->SetDlgCtrlID(IDC_GRID);
    SetDialogItemId(m_editor, IDC_EDITOR);

    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(BuddyLabel(this, QStringLiteral("&Table"), m_grid));
    tableColumn->addWidget(m_grid, 1);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_new);
    rowButtons->addWidget(m_remove);
    rowButtons->addStretch();
    rowButtons->addWidget(m_up);
    rowButtons->addWidget(m_down);
    tableColumn->addLayout(rowButtons);
    auto* values = new QGroupBox(QStringLiteral("Values"), this);
    auto* valuesColumn = new QVBoxLayout(values);
    valuesColumn->addWidget(m_editor, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(tableColumn, 1);
    body->addWidget(values, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(body, 1);
    AddOkCancelRow(*this, *column);
    OpenAtTemplateSize(*this, QSize(kDialogWidthUnits, kDialogHeightUnits));

    FillGrid(initialId);
    connect(m_grid, &CGridCtrl::notify, this, [this](const CGridCtrl::NotifyRecord& record) {
        if (record.hdr.code == CGridCtrl::GN_ROWSELCHANGED || record.hdr.code == CGridCtrl::GN_FOCUSCHANGED)
            OnRowChanged();
    });
    connect(m_new, &QPushButton::clicked, this, &CLUTsDlg::OnNew);
    connect(m_remove, &QPushButton::clicked, this, &CLUTsDlg::OnRemove);
    connect(m_up, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMove(1); });
}

CLUTsDlg::~CLUTsDlg()
{
    // The grid outlives this part of the dialog and tells of its rows as it goes.
    disconnect(m_grid, nullptr, this, nullptr);
}

void CLUTsDlg::FillGrid(const CObjectID& initialId)
{
    const bool redraw = m_grid->SetRedraw(false);
    int initialRow = -1;
    for (const LutEntry& entry : m_list.GetEntries()) {
        const int row = m_grid->AppendEntry(entry);
        // No id, as "[none]" has, names no table, even where a damaged list holds one without.
        if (!initialId.isEmpty() && entry.id == initialId)
            initialRow = row;
    }
    m_grid->SetRedraw(redraw);
    if (initialRow > 0)
        m_grid->GoToRow(initialRow);
    OnRowChanged();
}

void CLUTsDlg::StoreCurrentRow()
{
    if (LutEntry* entry = m_grid->EntryAt(m_currentRow))
        TakeFromEditor(*entry, *m_editor);
}

void CLUTsDlg::OnRowChanged()
{
    const int row = m_grid->SelectedRow();
    if (row != m_currentRow) {
        StoreCurrentRow();
        m_currentRow = row;
        if (const LutEntry* entry = m_grid->EntryAt(row))
            ShowInEditor(*entry, *m_editor);
        else
            m_editor->Clear();
    }
    UpdateButtons();
}

void CLUTsDlg::UpdateButtons()
{
    const int row = m_grid->SelectedRow();
    m_remove->setEnabled(row > 0);
    m_up->setEnabled(row > 1);
    m_down->setEnabled(row > 0 && row + 1 < m_grid->GetRowCount());
    m_editor->setEnabled(row > 0);
}

void CLUTsDlg::OnNew()
{
    StoreCurrentRow();
    m_currentRow = -1;
    LutEntry entry;
    entry.id = CObjectID(QString::fromStdString(GuidToBase64Text(NewRandomGuid())));
    if (m_outputMode)
        entry.SetOutput();
    else
        entry.SetInput();
    const int row = m_grid->AppendEntry(entry);
    m_grid->GoToRow(row);
    OnRowChanged();
    m_grid->setFocus();
    m_grid->EditCell(row, CLutGrid::kNameColumn, 0);
}

void CLUTsDlg::OnRemove()
{
    const int row = m_grid->SelectedRow();
    if (row < 0)
        return;
    // The row's entry goes with it: nothing of it is taken back from the editor, which then
    // shows nothing until the user goes to a row.
    m_currentRow = -1;
    m_grid->DeleteRow(row);
    m_grid->SelectCells(CGridCtrl::CellRange());
    m_editor->Clear();
    UpdateButtons();
}

void CLUTsDlg::OnMove(int by)
{
    const int row = m_grid->SelectedRow();
    const int other = row + by;
    if (row < 0 || other < m_grid->GetFixedRowCount() || other >= m_grid->GetRowCount())
        return;
    StoreCurrentRow();
    m_currentRow = -1;
    m_grid->SwapRows(row, other);
    m_grid->GoToRow(other);
    OnRowChanged();
}

void CLUTsDlg::accept()
{
    m_grid->EndEditing();
    StoreCurrentRow();
    const LutEntry* current = m_grid->EntryAt(m_currentRow);
    m_selectedId = current ? current->id : CObjectID();
    std::vector<LutEntry> entries;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
        const LutEntry* entry = m_grid->EntryAt(row);
        if (!entry) {
            qCWarning(lcRender) << "row" << row << "of the look-up-table editor has no table; it is left out";
            continue;
        }
        LutEntry edited = *entry;
        edited.name = m_grid->GetItemText(row, CLutGrid::kNameColumn);
        entries.push_back(std::move(edited));
    }
    m_list.Replace(std::move(entries));
    QDialog::accept();
}

std::optional<CObjectID> EditLuts(LutList& list, bool outputMode, const CObjectID& initialId, QWidget* parent)
{
    CLUTsDlg dialog(list, outputMode, initialId, parent);
    if (RunModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.SelectedId();
}
