/*
 * Shows the shared index-line settings in edit and combo boxes, filled once in the constructor and
 * read back in accept. Nothing is written to the settings in between, which is why closing without
 * OK needs no undoing. The code popup works from the kCodes table and changes only the text box,
 * so an inserted code reaches the settings with the rest of the text.
 */
#include "shell/indexlinesetupdlg.h"

#include "foundation/text/ddxtextint.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/numberedit.h"
#include "shell/indexlinesettings.h"
#include "shell/modalrunner.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Pairs the label shown in the popup, loaded from the string table by ID, with the literal
// characters put into the text.
struct CodeEntry {
    unsigned int name; // string table
    const char* code;
};

// The popup's entries in order; entry k (from 1) is command k.
constexpr std::array kCodes = {
    CodeEntry{IDS_INDEX_CODE_PATH_FILENAME, "@F"},   CodeEntry{IDS_INDEX_CODE_FILENAME, "@f"},
    CodeEntry{IDS_INDEX_CODE_DATE, "@D"},            CodeEntry{IDS_INDEX_CODE_TIME, "@T"},
    CodeEntry{IDS_INDEX_CODE_IMAGE_NUMBER, "@n"},    CodeEntry{IDS_INDEX_CODE_IMAGE_TAG, "@t"},
    CodeEntry{IDS_INDEX_CODE_IMAGE_CORRECTIONS, "@c"}, CodeEntry{IDS_INDEX_CODE_PACK, "@p"},
    CodeEntry{IDS_INDEX_CODE_QUEUE, "@q"},
};

QComboBox* ChoiceBox(QWidget* parent, int id, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    SetDialogItemId(box, id);
    box->addItems(items);
    return box;
}

} // namespace

// The order of the strings in the two choice boxes is part of the stored format, because accept
// saves the bare index: "right or left" is position 1 and "centered" is alignment 2. Reordering
// them would change the meaning of saved settings.
CIndexLineSetupDlg::CIndexLineSetupDlg(QWidget* parent)
    : QDialog(parent)
    , m_height(NewNumberEdit(this, IDC_HEIGHT))
    , m_gap(NewNumberEdit(this, IDC_GAP))
    , m_position(ChoiceBox(this, IDC_POSITION,
                           {QStringLiteral("anywhere"), QStringLiteral("right or left"), QStringLiteral("below or above")}))
    , m_align(ChoiceBox(this, IDC_ALIGN, {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("centered")}))
    , m_text(new QLineEdit(this))
    , m_insertCode(new QToolButton(this))
{
    setWindowTitle(QStringLiteral("Index Line"));
    OpenAtLayoutSize(*this);
    SetDialogItemId(m_text, IDC_TEXT);
    SetDialogItemId(m_insertCode, IDC_INSERT_CODE);
    m_insertCode->setArrowType(Qt::RightArrow);
    m_insertCode->setToolTip(QStringLiteral("Insert a code"));

    auto* fields = new QGridLayout;
    fields->addWidget(BuddyLabel(this, QStringLiteral("Line &height is"), m_height), 0, 0);
    fields->addWidget(m_height, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("pts (height may reduce to fit)"), this), 0, 2, 1, 3);
    fields->addWidget(BuddyLabel(this, QStringLiteral("Leave a &gap of "), m_gap), 1, 0);
    fields->addWidget(m_gap, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("% of line height between image & line"), this), 1, 2, 1, 3);
    fields->addWidget(BuddyLabel(this, QStringLiteral("&Position"), m_position), 2, 0);
    fields->addWidget(m_position, 2, 1, 1, 2);
    fields->addWidget(BuddyLabel(this, QStringLiteral("and &align"), m_align), 2, 3);
    fields->addWidget(m_align, 2, 4);
    fields->addWidget(BuddyLabel(this, QStringLiteral("&Text"), m_text), 3, 0);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_text, 1);
    textRow->addWidget(m_insertCode);
    fields->addLayout(textRow, 3, 1, 1, 4);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // m_ok is null until this call, so connecting it has to come afterwards.
    m_ok = AddOkCancelButtons(*this, *buttons);
    column->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CIndexLineSetupDlg::accept);
    connect(m_insertCode, &QToolButton::clicked, this, &CIndexLineSetupDlg::OnInsertCode);

    IndexLineSettings& settings = TheIndexLineSettings();
    // The first argument sets the direction: false fills the box from the setting, true in accept
    // reads the box into it.
    DDX_TextInt(false, m_height, settings.height, settings.height, false);
    DDX_TextInt(false, m_gap, settings.gap, settings.gap, false);
    // Limited to 0 to 2 because an index beyond the list would leave the box with no current item,
    // and accept would then store -1.
    m_position->setCurrentIndex(IndexLineChoice(settings.position));
    m_align->setCurrentIndex(IndexLineChoice(settings.alignment));
    m_text->setText(settings.text);
}

int CIndexLineSetupDlg::DoModal()
{
    return RunModal(*this);
}

// Changes the settings in memory only; SaveIndexLineSettings carries them to the profile. The base
// accept closes the dialog last, so a caller that sees Accepted finds the new values in place.
void CIndexLineSetupDlg::accept()
{
    IndexLineSettings& settings = TheIndexLineSettings();
    DDX_TextInt(true, m_height, settings.height, settings.height, false);
    DDX_TextInt(true, m_gap, settings.gap, settings.gap, false);
    settings.position = m_position->currentIndex();
    settings.alignment = m_align->currentIndex();
    settings.text = m_text->text();
    QDialog::accept();
}

void CIndexLineSetupDlg::OnInsertCode()
{
    QMenu menu(this);
    for (std::size_t k = 0; k < kCodes.size(); ++k) {
        const CodeEntry& entry = kCodes[k];
        // In a menu the tab moves the code into the right-hand column, where shortcuts usually
        // stand.
        QAction* action = menu.addAction(LoadStringResource(entry.name) + QLatin1Char('\t') + QLatin1String(entry.code));
        // The stored number counts from 0, so it indexes kCodes directly: the third entry carries
        // 2 and inserts "@D".
        action->setData(static_cast<int>(k));
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    // The popup was dismissed without a choice, so the text stays as it is.
    if (!chosen)
        return;
    m_text->insert(QLatin1String(kCodes[static_cast<std::size_t>(chosen->data().toInt())].code));
}
