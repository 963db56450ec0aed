/*
 * Shows the shared cutter settings for editing and writes them back on OK. The constructor lays
 * out the boxes and fills them from TheScrCutterSettings(); accept() reads the three numbers,
 * checks them against the limits and each other, and only then stores everything. Until that point
 * edits live in the widgets alone, so cancelling leaves the settings as they were.
 */
#include "print/cutter/scrcuttersetupdlg.h"

#include "foundation/errors/messagepresenter.h"
#include "foundation/files/browseforfolder.h"
#include "print/cutter/scrcuttersettings.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/numberedit.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

// The widgets are created in the order of the rows, which is also Qt's default tab order. Each has
// a parent, which deletes it, so the raw member pointers own nothing.
CSCRCutterSetupDlg::CSCRCutterSetupDlg(QWidget* parent)
    : QDialog(parent)
    , m_path(WithDialogItemId(new QLineEdit(this), IDC_PATH))
    , m_browse(WithDialogItemId(new QPushButton(QStringLiteral("&Browse"), this), IDC_BROWSE))
    , m_from(NewNumberEdit(this, IDC_BATCH_FROM))
    , m_to(NewNumberEdit(this, IDC_BATCH_TO))
    , m_next(NewNumberEdit(this, IDC_BATCH_NEXT))
    , m_otherSide(WithDialogItemId(new QCheckBox(QStringLiteral("Print barcode on oppsosite side"), this), IDC_OTHER_SIDE))
{
    setWindowTitle(QStringLiteral("SCR Cutter Setup"));
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press Browse instead of OK.
    m_browse->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(BuddyLabel(this, QStringLiteral("TXT file &path:"), m_path));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    column->addLayout(pathRow);

    auto* numbers = new QHBoxLayout;
    numbers->addWidget(BuddyLabel(this, QStringLiteral("Use batch numbers &from:"), m_from));
    numbers->addWidget(m_from);
    numbers->addWidget(BuddyLabel(this, QStringLiteral("&to:"), m_to));
    numbers->addWidget(m_to);
    numbers->addWidget(BuddyLabel(this, QStringLiteral("&next:"), m_next));
    numbers->addWidget(m_next);
    column->addLayout(numbers);
    column->addWidget(m_otherSide);

    auto* envelope = new QGroupBox(QStringLiteral("Envelope text"), this);
    auto* lines = new QGridLayout(envelope);
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        // The four boxes take consecutive ids, 3767 to 3770, so IDC_LINE1 needs the three numbers
        // after it kept free.
        m_lines[k] = WithDialogItemId(new QLineEdit(envelope), IDC_LINE1 + int(k));
        const int row = int(k);
        // The ampersand stands before the number, so k = 0 gives "Line &1:" and the digit becomes
        // the shortcut to its box.
        lines->addWidget(BuddyLabel(envelope, QStringLiteral("Line &%1:").arg(k + 1), m_lines[k]), row, 0);
        lines->addWidget(m_lines[k], row, 1);
    }
    column->addWidget(envelope);
    m_ok = AddOkCancelRow(*this, *column);
    OpenAtLayoutSize(*this);
    connect(m_browse, &QPushButton::clicked, this, &CSCRCutterSetupDlg::OnBrowse);

    const ScrCutterSettings& settings = TheScrCutterSettings();
    m_path->setText(settings.path);
    m_from->setText(QString::number(settings.batchFrom));
    m_to->setText(QString::number(settings.batchTo));
    m_next->setText(QString::number(settings.batchNext));
    m_otherSide->setChecked(settings.otherSide);
    for (std::size_t k = 0; k < m_lines.size(); ++k)
        m_lines[k]->setText(settings.lines[k]);
}

int CSCRCutterSetupDlg::DoModal()
{
    return RunModal(*this);
}

// Only the box changes here; the settings get the folder when OK is accepted.
void CSCRCutterSetupDlg::OnBrowse()
{
    m_path->setText(BrowseForFolder(this, m_path->text(), QStringLiteral("Output path")));
}

void CSCRCutterSetupDlg::Refuse(QLineEdit* edit, const QString& message)
{
    ShowMessage(message, QMessageBox::NoIcon, QMessageBox::Ok, this);
    // With the whole text selected, the next typing replaces the refused entry.
    edit->setFocus();
    edit->selectAll();
}

std::optional<std::uint32_t> CSCRCutterSetupDlg::ReadNumber(QLineEdit* edit)
{
    bool isNumber = false;
    // Parsing into 64 bits lets the limit be checked before narrowing: 4294967296 is read
    // correctly and refused, where a plain cast would turn it into 0. Empty text is no number and
    // is refused too.
    const qulonglong number = edit->text().trimmed().toULongLong(&isNumber);
    if (!isNumber || number > std::numeric_limits<std::uint32_t>::max()) {
        Refuse(edit, QStringLiteral("Please enter an unsigned integer."));
        return std::nullopt;
    }
    return std::uint32_t(number);
}

// Each early return skips QDialog::accept(), which keeps the dialog open, and comes before the
// first store, so a refused entry never leaves the settings half changed.
void CSCRCutterSetupDlg::accept()
{
    const std::optional<std::uint32_t> from = ReadNumber(m_from);
    if (!from)
        return;
    const std::optional<std::uint32_t> to = ReadNumber(m_to);
    if (!to)
        return;
    const std::optional<std::uint32_t> next = ReadNumber(m_next);
    if (!next)
        return;
    if (*from < ScrCutterSettings::kLowestBatch) {
        Refuse(m_from, QStringLiteral("Batch number 'from' must be >= %1").arg(ScrCutterSettings::kLowestBatch));
        return;
    }
    if (*to > ScrCutterSettings::kHighestBatch) {
        Refuse(m_to, QStringLiteral("Batch number 'to' must be <= %1").arg(ScrCutterSettings::kHighestBatch));
        return;
    }
    // Equal bounds pass and give a cycle of a single number: 40000 to 40000 then accepts only
    // 40000 as the next one.
    if (*from > *to) {
        Refuse(m_from, QStringLiteral("Batch number 'from' must be < 'to'"));
        return;
    }
    // Both ends count as inside. Together with the checks above, this keeps all three numbers
    // within 32767 to 65530, which fits the 16 value bits of the barcode strip.
    if (*next < *from || *next > *to) {
        Refuse(m_next, QStringLiteral("'next' batch number be between 'from' - 'to' range"));
        return;
    }
    ScrCutterSettings& settings = TheScrCutterSettings();
    settings.path = m_path->text();
    settings.batchFrom = *from;
    settings.batchTo = *to;
    settings.batchNext = *next;
    settings.otherSide = m_otherSide->isChecked();
    for (std::size_t k = 0; k < m_lines.size(); ++k)
        settings.lines[k] = m_lines[k]->text();
    QDialog::accept();
}
