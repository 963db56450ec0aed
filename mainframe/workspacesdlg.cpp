/*
 * Lets the user edit the workspace list in a grid on private copies and writes it back only when
 * OK passes its checks. Each grid row stores an index into the copies held by the grid class, so
 * cell texts, the three per-workspace settings and the final write-back all go through
 * WorkspaceAt. A change of the selected row leads to OnRowChanged, which sets the "use default"
 * checks from the workspace's flags and then refreshes the row buttons. Cancelling needs no undo,
 * because the caller's list is first touched at the end of accept.
 */
#include "mainframe/workspacesdlg.h"

#include "details/detailsfieldsdlg.h"
#include "document/defaultdetailfields.h"
#include "document/images/aspectratiosdlg.h"
#include "document/workspaces/workspacegrid.h"
#include "foundation/files/imagepaths.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "mainframe/messagebox.h"
#include "shell/modalrunner.h"
#include "shell/templatepathsdlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace {

// The job-file kind of the default field sets.
constexpr std::int32_t kJobFileKind = 2;

// Runs an editor on a copy of one setting of the workspace (none: nothing runs); only the
// editor's OK takes the copy back.
template <class Value, class Edit>
void EditSetting(Workspace* workspace, Value Workspace::*setting, Edit edit)
{
    if (!workspace)
        return;
    // The editor gets its own value, so a cancelled edit that has already altered it leaves the
    // workspace as it was.
    Value copy = workspace->*setting;
    if (edit(copy))
        workspace->*setting = std::move(copy);
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton(text, parent);
    // Without this, a push button in a QDialog turns into the default button when it has the
    // focus, and Enter would press it instead of OK.
    button->setAutoDefault(false);
    SetDialogItemId(button, id);
    return button;
}

} // namespace

// --- CTableCtrl ------------------------------------------------------------------------------

int CWorkspacesDlg::CTableCtrl::AppendWorkspace(const Workspace& workspace)
{
    // The copy goes in before the row data is set, since the row's index is the new size less one:
    // the third copy gets index 2.
    m_copies.push_back(std::make_unique<Workspace>(workspace));
    const int row = InsertRow(QString());
    SetRowData(row, oleauto::Variant(static_cast<std::int32_t>(m_copies.size() - 1)));
    // The base class is called by name because the copy already holds both texts; the override
    // would only write them into it again.
    CGridCtrl::SetItemText(row, kWorkspaceCodeColumn, workspace.Code);
    CGridCtrl::SetItemText(row, kWorkspaceDescriptionColumn, workspace.Description);
    return row;
}

// Turns a row into its copy by way of the index in the row data. The pointer stays good while rows
// are added, since the vector moves only the unique_ptrs, and ends when the row is deleted.
Workspace* CWorkspacesDlg::CTableCtrl::WorkspaceAt(int row) const
{
    if (row < GetFixedRowCount())
        return nullptr;
    const oleauto::Variant data = GetRowData(row);
    if (data.vt() != VT_I4)
        return nullptr;
    // A negative value becomes a huge unsigned one here and fails the bounds test below, so one
    // comparison covers both ends.
    const auto index = static_cast<std::size_t>(data.get().lVal);
    return index < m_copies.size() ? m_copies[index].get() : nullptr;
}

// For the code and description columns the copy is the source of the text; heading rows and other
// columns fall through to the grid's own text.
QString CWorkspacesDlg::CTableCtrl::GetItemText(int row, int column) const
{
    if (const Workspace* workspace = WorkspaceAt(row)) {
        if (column == kWorkspaceCodeColumn)
            return workspace->Code;
        if (column == kWorkspaceDescriptionColumn)
            return workspace->Description;
    }
    return CGridCtrl::GetItemText(row, column);
}

// Writes the text to the copy as well as to the grid, so that accept can take the copies as they
// are without reading the cells back.
bool CWorkspacesDlg::CTableCtrl::SetItemText(int row, int column, const QString& text)
{
    if (Workspace* workspace = WorkspaceAt(row)) {
        if (column == kWorkspaceCodeColumn)
            workspace->Code = text;
        else if (column == kWorkspaceDescriptionColumn)
            workspace->Description = text;
    }
    return CGridCtrl::SetItemText(row, column, text);
}

// Empties the slot instead of erasing it, because the other rows hold indexes into the vector.
// With copies 0, 1 and 2, deleting the row of copy 1 leaves index 2 pointing at the same
// workspace. The row data is read before the base class handles the deletion.
void CWorkspacesDlg::CTableCtrl::OnRowDeleting(int row)
{
    const oleauto::Variant data = GetRowData(row);
    if (data.vt() == VT_I4 && static_cast<std::size_t>(data.get().lVal) < m_copies.size())
        m_copies[static_cast<std::size_t>(data.get().lVal)].reset();
    CGridCtrl::OnRowDeleting(row);
}

// --- CWorkspacesDlg --------------------------------------------------------------------------

CWorkspacesDlg::CWorkspacesDlg(CWorkspaceList& list, QWidget* parent)
    : QDialog(parent)
    , m_list(list)
    , m_grid(new CTableCtrl(this))
    , m_enable(new QCheckBox(tr("&Enable workspaces functionality (prompt for workspace on File, New)"), this))
{
    setWindowTitle(tr("Workspaces"));
    OpenAtLayoutSize(*this);
    SetDialogItemId(m_enable, kEnableId);
    m_grid->EditingEnabled = true;
    m_grid->EditOnTyping = true;
    m_grid->EditOnClick = true;
    SetUpWorkspaceGrid(*m_grid);

    auto* rowButtons = new QVBoxLayout;
    QPushButton* up = MakeButton(this, QString(), kUpId);
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    QPushButton* down = MakeButton(this, QString(), kDownId);
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    QPushButton* add = MakeButton(this, tr("&New"), kNewId);
    QPushButton* remove = MakeButton(this, tr("&Remove"), kRemoveId);
    for (QPushButton* button : {add, remove, up, down})
        rowButtons->addWidget(button);
    rowButtons->addStretch();
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid, 1);
    gridRow->addLayout(rowButtons);

    auto* settings = new QGridLayout;
    // The order of these rows is the order of m_defaults, and the Set buttons are connected below
    // by position 0, 1 and 2; a row moved or inserted here needs the same change there.
    const struct {
        const char* label;
        Workspace::FlagBits flag;
        int checkId;
        int setId;
    } rows[] = {
        {QT_TR_NOOP("Aspect ratio && head &guides:"), Workspace::kDefaultAspectRatios, kAspectRatiosDefaultId,
         kAspectRatiosSetId},
        {QT_TR_NOOP("Details &fields:"), Workspace::kDefaultDetailFields, kDetailFieldsDefaultId, kDetailFieldsSetId},
        {QT_TR_NOOP("&Templates:"), Workspace::kJobTemplates, kTemplatesDefaultId, kTemplatesSetId},
    };
    for (const auto& row : rows) {
        auto* check = new QCheckBox(tr("use default"), this);
        SetDialogItemId(check, row.checkId);
        auto* label = new QLabel(tr(row.label), this);
        label->setBuddy(check);
        QPushButton* set = MakeButton(this, tr("Set"), row.setId);
        // Taken once before anything is added, because adding the label makes the row count grow
        // and the three widgets must share one line.
        const int line = settings->rowCount();
        settings->addWidget(label, line, 0);
        settings->addWidget(check, line, 1);
        settings->addWidget(set, line, 2);
        m_defaults.push_back(DefaultSetting{row.flag, check, set});
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enable);
    layout->addLayout(gridRow, 1);
    layout->addLayout(settings);
    AddOkCancelRow(*this, *layout);
    resize(440, 360);

    // The grid is filled before its notifications are connected, so OnRowChanged runs once, by the
    // call below, and not while rows are still being added.
    for (int index = 0; index < list.GetCount(); ++index)
        m_grid->AppendWorkspace(list.GetAt(index));
    m_enable->setChecked(list.Enabled);
    OnRowChanged();

    connect(m_grid, &CGridCtrl::notify, this, [this](const CGridCtrl::NotifyRecord& record) {
        if (record.hdr.code == CGridCtrl::GN_ROWSELCHANGED)
            OnRowChanged();
    });
    connect(m_enable, &QCheckBox::clicked, this, &CWorkspacesDlg::UpdateButtons);
    connect(add, &QPushButton::clicked, this, &CWorkspacesDlg::OnNew);
    connect(remove, &QPushButton::clicked, this, &CWorkspacesDlg::OnRemove);
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    // The signal is clicked, not toggled: OnRowChanged sets these checks from code, and that must
    // not count as the user changing the flag. The setting is captured by value, so the handler
    // does not depend on the vector's storage.
    for (const DefaultSetting& setting : m_defaults)
        connect(setting.check, &QCheckBox::clicked, this, [this, setting] { OnDefaultClicked(setting); });
    connect(m_defaults[0].set, &QPushButton::clicked, this, &CWorkspacesDlg::OnSetAspectRatios);
    connect(m_defaults[1].set, &QPushButton::clicked, this, &CWorkspacesDlg::OnSetDetailFields);
    connect(m_defaults[2].set, &QPushButton::clicked, this, &CWorkspacesDlg::OnSetTemplates);
}

// The grid is a child widget and is destroyed by the base class, after m_defaults is gone. Cutting
// the connection here keeps a late notification from reaching OnRowChanged.
CWorkspacesDlg::~CWorkspacesDlg()
{
    disconnect(m_grid, nullptr, this, nullptr);
}

int CWorkspacesDlg::DoModal()
{
    return RunModal(*this);
}

// Null when no item has the id or when it is not a push button. UpdateButtons uses the result
// unchecked, so the constructor must create the Remove, Up and Down buttons before its first
// OnRowChanged.
QPushButton* CWorkspacesDlg::Button(ControlId id) const
{
    return qobject_cast<QPushButton*>(FindDialogItem(this, id));
}

QCheckBox* CWorkspacesDlg::DefaultCheck(ControlId id) const
{
    return qobject_cast<QCheckBox*>(FindDialogItem(this, id));
}

// Points at the grid's own copy, so changes made through it are what OK will store.
Workspace* CWorkspacesDlg::CurrentWorkspace() const
{
    const int row = CurrentWorkspaceRow(*m_grid);
    return row < 0 ? nullptr : m_grid->WorkspaceAt(row);
}

// With no current workspace the three checks are cleared and disabled together with their Set
// buttons. Set is available only while the flag is off, that is, when the workspace uses its own
// value.
void CWorkspacesDlg::OnRowChanged()
{
    const Workspace* workspace = CurrentWorkspace();
    for (const DefaultSetting& setting : m_defaults) {
        const bool useDefault = workspace && (workspace->Flags & setting.flag) != 0;
        setting.check->setChecked(useDefault);
        setting.check->setEnabled(workspace != nullptr);
        setting.set->setEnabled(workspace != nullptr && !useDefault);
    }
    UpdateButtons();
}

// With one heading row and workspaces in rows 1 to 3, Up is enabled on rows 2 and 3 and Down on
// rows 1 and 2. Down tests for row -1 itself, because -1 is also less than the last row.
void CWorkspacesDlg::UpdateButtons()
{
    const int row = CurrentWorkspaceRow(*m_grid);
    Button(kRemoveId)->setEnabled(row >= 0);
    Button(kUpId)->setEnabled(row > m_grid->GetFixedRowCount());
    Button(kDownId)->setEnabled(row >= 0 && row < m_grid->GetRowCount() - 1);
}

void CWorkspacesDlg::OnDefaultClicked(const DefaultSetting& setting)
{
    Workspace* workspace = CurrentWorkspace();
    if (!workspace)
        return;
    const bool useDefault = setting.check->isChecked();
    // Only this setting's bit changes. The workspace's own value is kept while the default is in
    // use, so clearing the check brings it back.
    workspace->Flags = useDefault ? (workspace->Flags | setting.flag) : (workspace->Flags & ~setting.flag);
    setting.set->setEnabled(!useDefault);
}

// A new workspace starts with the present defaults as its own values. The code cell is opened for
// typing at once, since OK refuses a blank code.
void CWorkspacesDlg::OnNew()
{
    Workspace workspace;
    workspace.AspectRatios = GetDefaultAspectRatiosForWorkspace();
    workspace.DetailFields = GetDefaultDetailFieldSet(kJobFileKind);
    workspace.Templates = DesignTemplateFolders().join(u'\t');
    const int row = m_grid->AppendWorkspace(workspace);
    GoToRow(row);
    OnRowChanged();
    m_grid->EditCell(row, kWorkspaceCodeColumn, 0);
}

void CWorkspacesDlg::OnRemove()
{
    const int row = CurrentWorkspaceRow(*m_grid);
    if (row < 0)
        return;
    m_grid->DeleteRow(row);
    // Done after the deletion, so that the focus does not stay on a cell of the removed row;
    // OnRowChanged then brings the checks and buttons into line.
    m_grid->SetFocusCell(-1, -1);
    OnRowChanged();
}

// Swaps the current row with its neighbour; the row order at OK becomes the order of the list.
// With one heading row, moving row 1 by -1 gives 0, which is below the fixed row count, and
// nothing happens.
void CWorkspacesDlg::Move(int by)
{
    const int row = CurrentWorkspaceRow(*m_grid);
    const int other = row + by;
    if (row < 0 || other < m_grid->GetFixedRowCount() || other >= m_grid->GetRowCount())
        return;
    m_grid->SwapRows(row, other);
    m_grid->EnsureVisible(other, kWorkspaceCodeColumn);
    UpdateButtons();
}

void CWorkspacesDlg::OnSetAspectRatios()
{
    EditSetting(CurrentWorkspace(), &Workspace::AspectRatios, [this](AspectRatioSet& presets) {
        // The workspace keeps no line style of its own: the editor's choice of it goes nowhere.
        bool solidLines = false;
        return EditAspectRatios(presets, solidLines, this);
    });
}

void CWorkspacesDlg::OnSetDetailFields()
{
    EditSetting(CurrentWorkspace(), &Workspace::DetailFields,
                [this](DetailFieldSet& set) { return RunDetailsFieldsSheet(this, set); });
}

void CWorkspacesDlg::OnSetTemplates()
{
    // The template folders are held as one string, which OnNew builds with a tab between the
    // paths.
    EditSetting(CurrentWorkspace(), &Workspace::Templates, [](QString& templates) {
        CTemplatePathsDlg editor(templates);
        return editor.DoModal() == QDialog::Accepted;
    });
}

void CWorkspacesDlg::GoToRow(int row)
{
    // The earlier selection is replaced first, so that the row selected next is not added to it.
    m_grid->SelectCells(CGridCtrl::CellRange());
    m_grid->SelectRows(row, row);
    m_grid->SetFocusCell(row, kWorkspaceCodeColumn);
    m_grid->EnsureVisible(row, kWorkspaceCodeColumn);
}

// Checks all rows first and writes to the list only afterwards, so a refusal leaves the caller's
// list untouched and the dialog open on the first row at fault.
void CWorkspacesDlg::accept()
{
    // An open cell editor is closed before the codes are read, so that the checks see the cells in
    // their final state.
    m_grid->EndEditing();
    QHash<QString, int> seen;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
        const QString code = m_grid->GetItemText(row, kWorkspaceCodeColumn);
        // Folding the case makes "Ab" and "AB" the same key. Of two equal codes it is the lower
        // row that gets refused, since the upper one is already in the table.
        const QString key = code.toCaseFolded();
        unsigned int refusal = 0;
        if (code.isEmpty())
            refusal = IDS_BLANK_CODE;
        else if (seen.contains(key))
            refusal = IDS_DUPLICATE_CODES;
        if (refusal != 0) {
            AfxMessageBox(LoadStringResource(refusal), this);
            GoToRow(row);
            OnRowChanged();
            m_grid->setFocus();
            return;
        }
        seen.insert(key, row);
    }
    m_list.Enabled = m_enable->isChecked();
    // The list is rebuilt from the rows in grid order, which takes in additions, removals and
    // moves together. Each row below the headings must have come from AppendWorkspace, since its
    // copy is used without a null test.
    m_list.Clear();
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row)
        m_list.Add(*m_grid->WorkspaceAt(row));
    QDialog::accept();
}
