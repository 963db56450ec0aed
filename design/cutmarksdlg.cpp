/*
 * Keeps the cut marks as grid rows while the dialog is open: the constructor fills the grid, and
 * ReadRows parses it again when the unit changes and when OK is pressed. m_shownUnit names the
 * unit the grid's offsets are in and changes only once all rows are read and converted. m_marks
 * stays as passed in until accept replaces its axis, unit and marks together, so a cancelled
 * dialog still returns the marks it was given. An unreadable offset leaves ReadRows as an
 * exception; RunUnderStandardHandler then returns false and the caller stops before changing
 * anything.
 */
#include "design/cutmarksdlg.h"

#include "design/designlog.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "imaging/units.h"
#include "oleauto/variantvalue.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/menulist.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The grid's own text, split at "|" into the headings of the columns after the numbering one.
const QString kGridText = QStringLiteral("Offset|Hard");

// Sizes in dialog units: a quarter of the base width across, an eighth of the base height down.
// With a base of 8 x 16 pixels the numbering column is 14 * 8 / 4 = 28 pixels wide and the heading
// 9 * 16 / 8 = 18 pixels high.
constexpr int kDialogWidthUnits = 220;
constexpr int kDialogHeightUnits = 200;
constexpr int kHeadingHeightUnits = 9;
constexpr int kNumberColumnWidthUnits = 14;
constexpr int kHardColumnWidthUnits = 30;
// The unit list has no height of its own: it takes a push button's.
constexpr int kUnitsHeightUnits = 14;

// The shortest text that reads back as the value: an offset that is not edited keeps every
// bit it was stored with, and one made at single precision shows no float noise.
template <class Number> QString OffsetText(Number value)
{
    // The argument's type decides the digits: 0.1 as a float gives "0.1", but the same float
    // widened to double gives "0.10000000149011612".
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return QString::fromLatin1(text, static_cast<int>(result.ptr - text));
}

// The offset a cell's text gives; false for an empty cell or anything else than one finite
// number.
bool ReadOffset(const QString& cellText, double* offset)
{
    bool ok = false;
    *offset = cellText.trimmed().toDouble(&ok);
    return ok && std::isfinite(*offset);
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    SetDialogItemId(button, id);
    return button;
}

} // namespace

// A stored unit other than millimetres is shown as inches, and accept then stores inches.
CDesignCutMarksDlg::CDesignCutMarksDlg(const CCutMarks& marks, QWidget* parent)
    : QDialog(parent)
    , m_marks(marks)
    , m_shownUnit(marks.m_unit == qyvImage::kUnitMillimetres ? qyvImage::kUnitMillimetres : qyvImage::kUnitInches)
    , m_horizontal(new QRadioButton(QStringLiteral("&Horizontal axis"), this))
    , m_vertical(new QRadioButton(QStringLiteral("&Vertical axis"), this))
    , m_grid(new CGridCtrl(this))
    , m_units(new CMenuList(this))
    , m_new(Button(this, IDC_NEW, QStringLiteral("&New")))
    , m_remove(Button(this, IDC_REMOVE, QStringLiteral("&Remove")))
{
    setWindowTitle(QStringLiteral("Cut Marks"));
    OpenAtTemplateSize(*this, QSize(kDialogWidthUnits, kDialogHeightUnits));
    SetDialogItemId(m_horizontal, IDC_HORIZONTAL);
    SetDialogItemId(m_vertical, IDC_VERTICAL);
    SetDialogItemId(m_grid, IDC_TABLE);
    SetDialogItemId(m_units, IDC_UNITS);
    m_grid->SetDlgCtrlID(IDC_TABLE);
    m_units->setAccessibleName(QStringLiteral("units"));
    m_units->setMinimumHeight(kUnitsHeightUnits * DialogBaseUnits().height() / 8);

    auto* column = new QVBoxLayout(this);
    auto* axis = new QGroupBox(QStringLiteral("Cut along the "), this);
    auto* axisRow = new QHBoxLayout(axis);
    axisRow->addWidget(m_horizontal);
    axisRow->addWidget(m_vertical);
    axisRow->addStretch();
    column->addWidget(axis);
    auto* tableLabel = new QLabel(QStringLiteral("&Table"), this);
    // The label's mnemonic moves the focus to the grid, since a label cannot take it itself.
    tableLabel->setBuddy(m_grid);
    column->addWidget(tableLabel);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(m_units);
    side->addWidget(m_new);
    side->addWidget(m_remove);
    side->addStretch();
    gridRow->addLayout(side);
    column->addLayout(gridRow, 1);
    auto* note = new QLabel(QStringLiteral("Notes: Cut marks are not required for the start or end of a layout. By default cut "
                                           "marks are 'Hard' and the layout will be printed as separate pages. To simply relay "
                                           "the cut mark information to the printer (if supported) uncheck the Hard option."),
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    AddOkCancelRow(*this, *column);

    (m_marks.m_horizontal ? m_horizontal : m_vertical)->setChecked(true);
    m_units->AddItem(qyvImage::kUnitInches, QStringLiteral("inch"), m_shownUnit == qyvImage::kUnitInches);
    m_units->AddItem(qyvImage::kUnitMillimetres, QStringLiteral("mm"), m_shownUnit == qyvImage::kUnitMillimetres);
    SetUpGrid();
    FillGrid(m_marks.m_marks);

    // Connected after the controls are filled, so that nothing they send during the setup reaches
    // the handlers.
    connect(m_new, &QPushButton::clicked, this, &CDesignCutMarksDlg::OnNew);
    connect(m_remove, &QPushButton::clicked, this, &CDesignCutMarksDlg::OnRemove);
    connect(m_units, &CMenuList::notify, this, [this](const NMHDR& header) {
        if (header.code == CMenuList::NotifyChoice)
            OnUnitChange();
    });
    // Connected without looking at the notification's code: a focus move and an edit alike just
    // recompute the button state.
    connect(m_grid, &CGridCtrl::notify, this, &CDesignCutMarksDlg::UpdateButtons);
    UpdateButtons();
}

void CDesignCutMarksDlg::SetUpGrid()
{
    const QSize units = DialogBaseUnits();
    m_grid->SetColumnCount(kHardColumn + 1);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    m_grid->SetRowHeight(0, kHeadingHeightUnits * units.height() / 8);
    m_grid->SetColumnWidth(0, kNumberColumnWidthUnits * units.width() / 4);
    m_grid->SetColumnWidth(kHardColumn, kHardColumnWidthUnits * units.width() / 4);
    const QStringList headings = kGridText.split(QLatin1Char('|'));
    for (int i = 0; i < headings.size(); ++i)
        m_grid->SetItemText(0, kOffsetColumn + i, headings[i]);
    CGridCtrl::ItemInfo offsetCell;
    offsetCell.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::Format;
    offsetCell.kind = CGridCtrl::CellKind::Real;
    offsetCell.format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    // The templates are set before any row exists; AddRow writes only a text and a value and
    // leaves the cell kind and format to them.
    m_grid->SetColumnTemplate(kOffsetColumn, offsetCell);
    CGridCtrl::ItemInfo hardCell;
    hardCell.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::Format;
    hardCell.kind = CGridCtrl::CellKind::CheckBox;
    hardCell.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    m_grid->SetColumnTemplate(kHardColumn, hardCell);
    m_grid->SetFillColumn(kOffsetColumn);
}

void CDesignCutMarksDlg::FillGrid(const std::vector<CutMark>& marks)
{
    m_grid->DeleteNonFixedRows();
    for (const CutMark& mark : marks)
        AddRow(mark);
    UpdateButtons();
}

void CDesignCutMarksDlg::AddRow(const CutMark& mark)
{
    // The count is taken before the insertion and includes the heading row: with the heading and
    // two marks it is 3, the number of the third mark.
    const int row = m_grid->InsertRow(QString::number(m_grid->GetRowCount()));
    m_grid->SetItemText(row, kOffsetColumn, OffsetText(mark.offset));
    m_grid->SetItemValue(row, kHardColumn, oleauto::Variant(mark.hard));
}

void CDesignCutMarksDlg::UpdateButtons()
{
    const int row = m_grid->GetFocusCell().row;
    // OnRemove deletes the focused row without a test of its own, so it relies on the button being
    // enabled only while the focus is on a mark's row, not on the heading or outside the grid.
    m_remove->setEnabled(row >= m_grid->GetFixedRowCount() && row < m_grid->GetRowCount());
}

void CDesignCutMarksDlg::OnNew()
{
    CutMark mark;
    mark.hard = true;
    AddRow(mark);
    // A new mark starts without an offset: the user types it.
    const int row = m_grid->GetRowCount() - 1;
    // Clears the offset AddRow has just written. Until a number is typed or the row is removed,
    // ReadRows refuses the grid, and with it both OK and a change of unit.
    m_grid->SetItemText(row, kOffsetColumn, QString());
    m_grid->SetFocusCell(row, kOffsetColumn);
    m_grid->EnsureVisible(row, kOffsetColumn);
    UpdateButtons();
}

void CDesignCutMarksDlg::OnRemove()
{
    m_grid->DeleteRow(m_grid->GetFocusCell().row);
    UpdateButtons();
}

std::vector<CutMark> CDesignCutMarksDlg::ReadRows() const
{
    std::vector<CutMark> marks;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
        CutMark mark;
        // Stops at the first unreadable row, so no partial list is returned. Row 0 is the heading,
        // so the row index is also the mark's position, counted from 1.
        if (!ReadOffset(m_grid->GetItemText(row, kOffsetColumn), &mark.offset))
            throw CMyException(E_INVALIDARG, QStringLiteral("The offset of cut mark %1 is not a number.").arg(row));
        oleauto::Variant hard = m_grid->GetItemValue(row, kHardColumn);
        // A value that cannot be turned into a boolean counts as not hard rather than as an error.
        mark.hard = SUCCEEDED(hard.ChangeType(VT_BOOL)) && hard.get().boolVal != VARIANT_FALSE;
        // The grid has no column for this field, so it is cleared in each mark read back.
        mark.extra = false;
        marks.push_back(mark);
    }
    return marks;
}

void CDesignCutMarksDlg::OnUnitChange()
{
    const std::int32_t unit = m_units->GetValueInt();
    // Choosing the shown unit again must not send the offsets through the single-precision
    // rounding below.
    if (unit == m_shownUnit)
        return;
    std::vector<CutMark> marks;
    if (!RunUnderStandardHandler([&] { marks = ReadRows(); })) {
        qCWarning(lcDesign) << "The cut marks keep their unit: an offset is no number";
        // The grid still holds the old unit's offsets, so the list has to name that unit again.
        m_units->SetValue(m_shownUnit);
        return;
    }
    std::vector<CutMark> converted;
    for (CutMark mark : marks) {
        // Converted at single precision and shown as that, so that a round trip through the
        // other unit gives the typed offset back.
        const auto offset = static_cast<float>(qyvImage::ConvertUnits(mark.offset, m_shownUnit, unit));
        // The float enters the double field by way of its short text, so that AddRow prints that
        // same text again instead of the widened float's digits.
        mark.offset = OffsetText(offset).toDouble();
        converted.push_back(mark);
    }
    // Must change together with the grid's contents: the next conversion starts from this unit,
    // and accept stores it beside the offsets.
    m_shownUnit = unit;
    FillGrid(converted);
}

void CDesignCutMarksDlg::accept()
{
    std::vector<CutMark> marks;
    if (!RunUnderStandardHandler([&] { marks = ReadRows(); })) {
        qCWarning(lcDesign) << "The cut marks were not taken: an offset is no number";
        return;
    }
    // Marks with equal offsets keep their row order. ReadOffset lets no NaN through, which this
    // comparison could not order consistently.
    std::stable_sort(marks.begin(), marks.end(), [](const CutMark& a, const CutMark& b) { return a.offset < b.offset; });
    m_marks.m_horizontal = m_horizontal->isChecked();
    m_marks.m_unit = m_shownUnit;
    m_marks.m_marks = std::move(marks);
    // Comes last because it closes the dialog, and the caller may then read m_marks.
    QDialog::accept();
}
