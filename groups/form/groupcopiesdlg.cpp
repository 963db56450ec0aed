/*
 * Fills the dialog's controls from a copy of the record and turns them back into a record on
 * demand. ReadFields is the one way back: accept() calls it with the record's own Reserved value
 * and replaces m_copies, while "Save as Default" calls it with 0 and writes to PageDefaults(),
 * leaving m_copies as it was. Both counts go through ReadCount, whose refusal ends the reading, so
 * neither target is written from a half-valid dialog.
 */
#include "groups/form/groupcopiesdlg.h"

#include "document/groups/pagedefaults.h"
#include "foundation/errors/messagepresenter.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/numberedit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Position of "&explicitly" in the constructor's choices, which is also its button id in m_from
// and the CopiesFrom value it yields; a reordered choices array has to move this too.
constexpr int kExplicitly = 3;

// The edit's count, or the refusal shown over the dialog and the edit focused. Counts beyond
// the stored record's 16 bits would come back as other numbers, so they are refused here.
std::optional<std::int16_t> ReadCount(QLineEdit* edit)
{
    bool isNumber = false;
    // Blank text or "2.5" fails to parse; "40000" parses and is caught by the range test below.
    const qlonglong number = edit->text().trimmed().toLongLong(&isNumber);
    QString refusal;
    if (!isNumber)
        refusal = QStringLiteral("Please enter an integer.");
    else if (number < 0 || number > CGroupCopiesDlg::kLargestCount)
        refusal = QStringLiteral("Please enter an integer between 0 and %1.").arg(CGroupCopiesDlg::kLargestCount);
    if (refusal.isEmpty())
        return std::int16_t(number);
    ShowMessage(refusal, QMessageBox::Warning, QMessageBox::Ok, edit->window());
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

} // namespace

CGroupCopiesDlg::CGroupCopiesDlg(const CGroupCopies& copies, QWidget* parent)
    : QDialog(parent)
    , m_copies(copies)
    , m_from(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Group copies"));
    auto* column = new QVBoxLayout(this);
    const char* const choices[] = {"for all subjects in &photo", "for all subjects in &folder",
        "according to subject's &order", "&explicitly"};
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Print one copy"), this), 0, 0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // One index serves as button id, control id offset and stored value: i = 2 gives control
        // 3531 and CopiesFrom 2.
        auto* choice = WithDialogItemId(new QRadioButton(QString::fromUtf8(choices[i]), this), kFromPhoto + i);
        m_from->addButton(choice, i);
        grid->addWidget(choice, i + 1, 0);
    }
    m_explicit = NewNumberEdit(this, kExplicitEdit);
    grid->addWidget(m_explicit, 4, 1);
    m_extra = WithDialogItemId(new QLineEdit(this), kExtraEdit);
    grid->addWidget(BuddyLabel(this, QStringLiteral("E&xtra copies:"), m_extra), 5, 0);
    grid->addWidget(m_extra, 5, 1);
    column->addLayout(grid);
    auto* defaults = WithDialogItemId(new QPushButton(QStringLiteral("Save as &Default"), this), kSaveAsDefault);
    defaults->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(defaults);
    row->addStretch();
    column->addLayout(row);
    AddOkCancelRow(*this, *column);

    // A stored value with no button, such as 7, leaves all four unchecked, and ReadFields then
    // hands that 7 back.
    if (QAbstractButton* chosen = m_from->button(int(copies.CopiesFrom)))
        chosen->setChecked(true);
    m_explicit->setText(QString::number(copies.ExplicitCopies));
    m_extra->setText(QString::number(copies.ExtraCopies));
    // idClicked fires for the user's clicks only, not for the setChecked above, so the initial
    // state is set by hand.
    UpdateExplicit();
    connect(m_from, &QButtonGroup::idClicked, this, [this] { UpdateExplicit(); });
    connect(defaults, &QPushButton::clicked, this, [this] { OnSaveAsDefault(); });
}

void CGroupCopiesDlg::UpdateExplicit()
{
    m_explicit->setEnabled(m_from->checkedId() == kExplicitly);
}

std::optional<CGroupCopies> CGroupCopiesDlg::ReadFields(std::uint32_t reserved)
{
    // Both counts are read whatever choice is checked, since the record stores both.
    const std::optional<std::int16_t> explicitCount = ReadCount(m_explicit);
    if (!explicitCount)
        return std::nullopt;
    const std::optional<std::int16_t> extraCount = ReadCount(m_extra);
    if (!extraCount)
        return std::nullopt;
    CGroupCopies copies;
    // No choice at all keeps the value it came with.
    copies.CopiesFrom = m_from->checkedId() < 0 ? m_copies.CopiesFrom : std::uint32_t(m_from->checkedId());
    copies.ExplicitCopies = *explicitCount;
    copies.ExtraCopies = *extraCount;
    copies.Reserved = reserved;
    return copies;
}

void CGroupCopiesDlg::OnSaveAsDefault()
{
    if (const std::optional<CGroupCopies> copies = ReadFields(0))
        PageDefaults() = *copies;
}

void CGroupCopiesDlg::accept()
{
    const std::optional<CGroupCopies> copies = ReadFields(m_copies.Reserved);
    if (!copies)
        return;
    m_copies = *copies;
    QDialog::accept();
}
