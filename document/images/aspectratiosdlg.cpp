/*
 * Builds and runs the dialog that edits a set of crop guides. The constructor fills the controls
 * from the set; after that the grid cells and edit boxes hold the working state, and the set is
 * written only in accept, which gets the rows back through ReadRows. UpdateButtons works out which
 * buttons are enabled from the focus cell and the trim boxes, so it has to run after a change to
 * either. Whether a row is inherited is remembered in the grid alone, as the read-only state of
 * its fixed cell.
 */
#include "document/images/aspectratiosdlg.h"

#include "com/errorinfo.h"
#include "document/images/documentimageslog.h"
#include "foundation/errors/errorbox.h"
#include "foundation/text/ddxtextint.h"
#include "oleauto/variantvalue.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/numberedit.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The grid's own text, split at "|" into the headings of the columns after the fixed one.
const QString kGridText = QStringLiteral("Description|Width|Height|Color|On");

// Sizes in dialog units.
constexpr int kDialogWidthUnits = 236;
constexpr int kDialogHeightUnits = 172;
constexpr int kHeadingHeightUnits = 9;
// Fractional units are multiplied as doubles and made whole only in pixels: with a base width of
// 8, 6.5 units give 6.5 * 8 / 4 = 13 pixels.
constexpr double kFixedColumnWidthUnits = 6.5;
constexpr int kValueColumnWidthUnits = 20;
constexpr double kSwatchInsetUnits = 1.1;

// The lowest byte is red, so 0x000080FF gives red 255, green 128, blue 0. The top byte is ignored.
QColor ColorOfRef(std::uint32_t ref)
{
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                  static_cast<int>((ref >> 16) & 0xFF));
}

// Inverse of ColorOfRef for opaque colours: red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023, or 0x000080FF. Alpha is dropped.
std::uint32_t RefOfColor(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8)
        | (static_cast<std::uint32_t>(color.blue()) << 16);
}

// The cell's value as the type, as a stored value converts; ComError when it does not.
oleauto::Variant CellValueAs(const CGridCtrl& grid, int row, int column, VARTYPE type)
{
    // The conversion works on this local value, so reading a cell does not change the type the
    // grid holds.
    oleauto::Variant value = grid.GetItemValue(row, column);
    const HRESULT hr = value.ChangeType(type);
    if (FAILED(hr))
        ThrowComError(hr);
    return value;
}

std::int32_t CellInt32(const CGridCtrl& grid, int row, int column)
{
    return CellValueAs(grid, row, column, VT_I4).get().lVal;
}

// The colour a colour cell holds; black while it holds no number (OK reports that cell).
std::uint32_t CellColorRef(const CGridCtrl& grid, int row)
{
    // A failed conversion gives a colour here instead of raising, because DrawCell calls this
    // while painting. ReadRows goes through CellInt32 instead, which does raise.
    oleauto::Variant value = grid.GetItemValue(row, CAspectRatiosDlg::kColorColumn);
    return SUCCEEDED(value.ChangeType(VT_I4)) ? static_cast<std::uint32_t>(value.get().lVal) : 0;
}

// A trim edit's number; an empty box counts as 0, which keeps OK off while the trim is on,
// and 0 shows as an empty box.
std::int32_t EditNumber(const QLineEdit& edit)
{
    return TextIntFromText(edit.text(), 0);
}

QLineEdit* TrimEdit(QWidget* parent, int id)
{
    QLineEdit* edit = NewNumberEdit(parent, id);
    // 24 dialog units as pixels: 48 with a base width of 8.
    edit->setMaximumWidth(24 * DialogBaseUnits().width() / 4);
    return edit;
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    SetDialogItemId(button, id);
    return button;
}

// The guides' grid: colour cells show their colour as a swatch, and starting to edit one asks
// for a colour instead of opening a text editor.
class CAspectRatioGrid : public CGridCtrl {
public:
    CAspectRatioGrid(std::function<void(int row)> pickColor, QWidget* parent)
        : CGridCtrl(parent)
        , m_pickColor(std::move(pickColor))
    {
    }

    // Only colour cells below the heading are treated differently; the rest go to the base class.
    // The typed character is dropped for a colour cell, since no text editor opens to receive it.
    void EditCell(int row, int column, unsigned startCharacter) override
    {
        if (column != CAspectRatiosDlg::kColorColumn || row < GetFixedRowCount()) {
            CGridCtrl::EditCell(row, column, startCharacter);
            return;
        }
        EnsureVisible(row, column);
        // The cells of inherited guides are read-only, so this test is what keeps the colour
        // picker from opening for them.
        if (IsCellEditable(row, column))
            m_pickColor(row);
    }

    bool DrawCell(QPainter& painter, int row, int column, QRect rect) override
    {
        // The base class draws first, so that the swatch painted afterwards covers the number the
        // cell holds.
        if (!CGridCtrl::DrawCell(painter, row, column, rect))
            return false;
        if (column == CAspectRatiosDlg::kColorColumn && row >= GetFixedRowCount()) {
            const QSize units = DialogBaseUnits();
            // The inset is rounded to whole pixels: with base units of 8 by 16 both ways come to
            // 2.2 and so 2 pixels.
            const int dx = static_cast<int>(std::lround(kSwatchInsetUnits * units.width() / 4));
            const int dy = static_cast<int>(std::lround(kSwatchInsetUnits * units.height() / 8));
            const QRect swatch = rect.adjusted(dx, dy, -dx, -dy);
            painter.fillRect(swatch, ColorOfRef(CellColorRef(*this, row)));
            painter.setPen(QPen(Qt::white, 1));
            // With a one-pixel pen QPainter draws a rectangle one pixel wider and higher than its
            // size, so the outline is shrunk by one to stay on the swatch.
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        }
        return true;
    }

private:
    // Runs in the middle of EditCell with the grid row, heading included in the count, so the
    // first guide is row 1.
    std::function<void(int row)> m_pickColor;
};

} // namespace

// Keeps a reference to set, which must outlive the dialog, but only a copy of solidLines; the
// caller fetches the chosen style through SolidLines.
CAspectRatiosDlg::CAspectRatiosDlg(AspectRatioSet& set, bool solidLines, QWidget* parent)
    : QDialog(parent)
    , m_set(set)
    , m_solidLines(solidLines)
    , m_grid(new CAspectRatioGrid([this](int row) { PickColor(row); }, this))
    , m_trim(new QCheckBox(QStringLiteral("&Trim images to an aspect ratio of"), this))
    , m_trimX(TrimEdit(this, IDC_TRIM_X))
    , m_trimY(TrimEdit(this, IDC_TRIM_Y))
    , m_dotted(new QRadioButton(QStringLiteral("&dotted"), this))
    , m_solid(new QRadioButton(QStringLiteral("&solid"), this))
    , m_up(Button(this, IDC_UP, QString()))
    , m_down(Button(this, IDC_DOWN, QString()))
    , m_new(Button(this, IDC_NEW, QStringLiteral("&New")))
    , m_remove(Button(this, IDC_REMOVE, QStringLiteral("&Remove")))
{
    setWindowTitle(QStringLiteral("Aspect Ratio Guides"));
    OpenAtTemplateSize(*this, QSize(kDialogWidthUnits, kDialogHeightUnits));
    SetDialogItemId(m_trim, IDC_TRIM);
    SetDialogItemId(m_dotted, IDC_DOTTED);
    SetDialogItemId(m_solid, IDC_SOLID);
    SetDialogItemId(m_grid, IDC_GRID);
    m_grid->SetDlgCtrlID(IDC_GRID);

    auto* column = new QVBoxLayout(this);
    auto* trimRow = new QHBoxLayout;
    trimRow->addWidget(m_trim);
    trimRow->addWidget(m_trimX);
    trimRow->addWidget(new QLabel(QStringLiteral(":"), this));
    trimRow->addWidget(m_trimY);
    trimRow->addStretch();
    column->addLayout(trimRow);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(QStringLiteral("Indicate the following guides:"), this));
    styleRow->addWidget(m_dotted);
    styleRow->addWidget(m_solid);
    styleRow->addStretch();
    column->addLayout(styleRow);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid, 1);
    auto* moveColumn = new QVBoxLayout;
    moveColumn->addWidget(m_up);
    moveColumn->addWidget(m_down);
    moveColumn->addStretch();
    gridRow->addLayout(moveColumn);
    column->addLayout(gridRow, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_new);
    buttonRow->addWidget(m_remove);
    buttonRow->addStretch();
    m_ok = AddOkCancelButtons(*this, *buttonRow);
    column->addLayout(buttonRow);

    m_trim->setChecked(m_set.TrimOn);
    m_trimX->setText(TextIntToText(m_set.TrimX, 0, true));
    m_trimY->setText(TextIntToText(m_set.TrimY, 0, true));
    (m_solidLines ? m_solid : m_dotted)->setChecked(true);
    // The columns must exist before AddRow writes to them by number.
    SetUpGrid();
    for (const AspectRatio& preset : m_set.Presets)
        AddRow(preset);
    m_up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));

    // Connected only after the controls are filled, so the filling triggers none of these slots.
    // The price is that the first enabled states have to be set by hand at the end of the
    // constructor.
    connect(m_ok, &QPushButton::clicked, this, &CAspectRatiosDlg::accept);
    connect(m_trim, &QCheckBox::toggled, this, [this](bool on) {
        m_trimX->setEnabled(on);
        m_trimY->setEnabled(on);
        UpdateButtons();
    });
    connect(m_trimX, &QLineEdit::textChanged, this, &CAspectRatiosDlg::UpdateButtons);
    connect(m_trimY, &QLineEdit::textChanged, this, &CAspectRatiosDlg::UpdateButtons);
    connect(m_new, &QPushButton::clicked, this, &CAspectRatiosDlg::OnNew);
    connect(m_remove, &QPushButton::clicked, this, &CAspectRatiosDlg::OnRemove);
    connect(m_up, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMove(1); });
    // Most button states depend on the focus row, so they follow the grid's focus and selection
    // notices.
    connect(m_grid, &CGridCtrl::notify, this, [this](const CGridCtrl::NotifyRecord& record) {
        if (record.hdr.code == CGridCtrl::GN_FOCUSCHANGED || record.hdr.code == CGridCtrl::GN_SELCHANGED)
            UpdateButtons();
    });
    m_trimX->setEnabled(m_trim->isChecked());
    m_trimY->setEnabled(m_trim->isChecked());
    UpdateButtons();
}

// Lays out one heading row, one fixed column and the five value columns. The headings are placed
// by position, so the order of the names in kGridText has to match the column constants.
void CAspectRatiosDlg::SetUpGrid()
{
    const QSize units = DialogBaseUnits();
    m_grid->SetColumnCount(kOnColumn + 1);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    m_grid->SetRowHeight(0, kHeadingHeightUnits * units.height() / 8);
    m_grid->SetColumnWidth(0, static_cast<int>(kFixedColumnWidthUnits * units.width() / 4));
    const QStringList headings = kGridText.split(QLatin1Char('|'));
    for (int i = 0; i < headings.size(); ++i)
        m_grid->SetItemText(0, kDescriptionColumn + i, headings[i]);
    for (int column = kWidthColumn; column <= kOnColumn; ++column) {
        // Twenty units, or more where a heading needs it: the description takes what is left.
        m_grid->SetColumnWidth(column, std::max(kValueColumnWidthUnits * units.width() / 4,
                                                m_grid->GetCellExtent(0, column).width()));
        // The on column gets centred check boxes, the other three right-aligned integers. The
        // colour is an integer cell too; only CAspectRatioGrid makes it look like a colour. The
        // description column gets no template.
        CGridCtrl::ItemInfo cellTemplate;
        cellTemplate.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::Format;
        cellTemplate.kind = column == kOnColumn ? CGridCtrl::CellKind::CheckBox : CGridCtrl::CellKind::Integer;
        cellTemplate.format = (column == kOnColumn ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE;
        m_grid->SetColumnTemplate(column, cellTemplate);
    }
    m_grid->SetFillColumn(kDescriptionColumn);
}

void CAspectRatiosDlg::AddRow(const AspectRatio& preset)
{
    const int row = m_grid->InsertRow(QString());
    m_grid->SetItemText(row, kDescriptionColumn, preset.Description);
    m_grid->SetItemValue(row, kWidthColumn, oleauto::Variant(preset.X));
    m_grid->SetItemValue(row, kHeightColumn, oleauto::Variant(preset.Y));
    // Stored as a signed 32-bit number, the type CellInt32 and CellColorRef convert to; both
    // readers cast it back to unsigned, which restores the same bits.
    m_grid->SetItemValue(row, kColorColumn, oleauto::Variant(static_cast<std::int32_t>(preset.Color)));
    m_grid->SetItemValue(row, kOnColumn, oleauto::Variant(preset.On));
    // An inherited guide belongs to a wider scope: only its on/off cell stays open.
    if (preset.Level != 0)
        for (int column = 0; column < kOnColumn; ++column)
            m_grid->SetItemReadOnly(row, column);
}

// Moves the focus as well as the selection, because SelectedRow, and with it the buttons and the
// commands, goes by the focus cell.
void CAspectRatiosDlg::SelectRow(int row)
{
    m_grid->SetFocusCell(row, kDescriptionColumn);
    m_grid->SelectRows(row, row);
    m_grid->EnsureVisible(row, kDescriptionColumn);
}

// Column 0 serves as the marker: AddRow makes it read-only for a preset whose level is not 0. The
// on cell would not do, as it stays editable in inherited rows. Heading rows never count as
// inherited.
bool CAspectRatiosDlg::IsInheritedRow(int row) const
{
    return row >= m_grid->GetFixedRowCount() && m_grid->IsItemReadOnly(row, 0);
}

int CAspectRatiosDlg::SelectedRow() const
{
    return m_grid->GetFocusCell().row;
}

// Row 0 is the heading, so guides start at row 1 and moving up needs row 2 or later. With row 1
// inherited and rows 2 and 3 the job's own, row 2 can only move down, since an inherited row lies
// above it, and row 3 can only move up, since 3 + 1 equals the row count of 4.
void CAspectRatiosDlg::UpdateButtons()
{
    const int row = SelectedRow();
    const bool own = row > 0 && !IsInheritedRow(row);
    m_remove->setEnabled(own);
    m_up->setEnabled(own && row >= 2 && !IsInheritedRow(row - 1));
    m_down->setEnabled(own && row + 1 < m_grid->GetRowCount());
    // With the trim off the two numbers do not matter; with it on both must be above 0.
    m_ok->setEnabled(!m_trim->isChecked() || (EditNumber(*m_trimX) > 0 && EditNumber(*m_trimY) > 0));
}

// The default preset has level 0, so the new row is fully editable: no description, 1 by 1, black
// and on. It is selected at once, ready for typing.
void CAspectRatiosDlg::OnNew()
{
    AddRow(AspectRatio());
    SelectRow(m_grid->GetRowCount() - 1);
    UpdateButtons();
}

// Does not check the row itself: the button is enabled only while the focus is on one of the job's
// own guides. The same holds for OnMove.
void CAspectRatiosDlg::OnRemove()
{
    m_grid->DeleteRow(SelectedRow());
    UpdateButtons();
}

// The offset is -1 for up and 1 for down. The selection goes along with the moved guide, so
// repeated clicks carry the same one further.
void CAspectRatiosDlg::OnMove(int offset)
{
    const int row = SelectedRow();
    m_grid->SwapRows(row, row + offset);
    SelectRow(row + offset);
    UpdateButtons();
}

// Starts the picker from the cell's present colour; cancelling leaves the cell as it is.
void CAspectRatiosDlg::PickColor(int row)
{
    QColorDialog picker(ColorOfRef(CellColorRef(*m_grid, row)), this);
    if (RunModal(picker) != QDialog::Accepted)
        return;
    m_grid->SetItemValue(row, kColorColumn, oleauto::Variant(static_cast<std::int32_t>(RefOfColor(picker.currentColor()))));
    m_grid->SetModified(true, row, kColorColumn);
}

// Top to bottom, so the row order becomes the display order of the presets. An inherited row comes
// back as level 1, whatever non-zero level it was filled from.
std::vector<AspectRatio> CAspectRatiosDlg::ReadRows() const
{
    std::vector<AspectRatio> presets;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
        AspectRatio preset;
        preset.Level = IsInheritedRow(row) ? 1 : 0;
        preset.Description = m_grid->GetItemText(row, kDescriptionColumn);
        preset.X = CellInt32(*m_grid, row, kWidthColumn);
        preset.Y = CellInt32(*m_grid, row, kHeightColumn);
        preset.Color = static_cast<std::uint32_t>(CellInt32(*m_grid, row, kColorColumn));
        // The automation type stores true as -1, hence the comparison with VARIANT_FALSE rather
        // than with 1 or true.
        preset.On = CellValueAs(*m_grid, row, kOnColumn, VT_BOOL).get().boolVal != VARIANT_FALSE;
        presets.push_back(std::move(preset));
    }
    return presets;
}

void CAspectRatiosDlg::accept()
{
    // The rows go into a local list first: if a cell fails to convert halfway down, m_set has not
    // been touched and the dialog stays open for a correction.
    std::vector<AspectRatio> presets;
    const bool read = RunUnderStandardHandler([&] { presets = ReadRows(); });
    if (!read) {
        qCWarning(lcDocumentImages) << "The aspect ratio guides were not taken: a cell holds no number";
        return;
    }
    m_set.Presets = std::move(presets);
    m_set.TrimOn = m_trim->isChecked();
    m_set.TrimX = EditNumber(*m_trimX);
    m_set.TrimY = EditNumber(*m_trimY);
    m_solidLines = m_solid->isChecked();
    QDialog::accept();
}

// The dialog writes to set itself on OK; only the line style has to be copied out here.
bool EditAspectRatios(AspectRatioSet& set, bool& solidLines, QWidget* parent)
{
    CAspectRatiosDlg dialog(set, solidLines, parent);
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
    solidLines = dialog.SolidLines();
    return true;
}
