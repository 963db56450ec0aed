/*
 * Builds the properties sheet and its bitmap sizes page, and moves the sizes between the sheet's
 * public fields and the controls. The page copies the fields once, in its constructor, and works
 * on its own members from then on. OK makes the sheet call OnOK on its pages, and only there does
 * the page write back, after ReadControls has accepted the entries. "Set as default" passes the
 * draft size to the caller's handler without touching the sheet's fields.
 */
#include "shell/propertiesdlg.h"

#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/numberedit.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int kKeepOriginal = 0;
constexpr int kAdjust = 1;

// The callers store kilobytes × 1024 in a 32-bit field: unsigned for the import limit, signed
// for the draft size.
constexpr std::int64_t kMaxLimitKilobytes = std::numeric_limits<std::uint32_t>::max() / 1024;
// 2147483647 / 1024 gives 2097151, and 2097151 × 1024 = 2147482624 still fits, while one kilobyte
// more would overflow. The unsigned limit above comes to 4194303.
constexpr std::int64_t kMaxDraftKilobytes = std::numeric_limits<std::int32_t>::max() / 1024;

// The edit's number of kilobytes, or a message and the edit focused.
bool ReadKilobytes(QLineEdit* edit, std::int64_t maximum, std::int32_t& value)
{
    bool isNumber = false;
    // An empty entry, or one too long for 64 bits, also fails here and gets the "enter an integer"
    // message.
    const qlonglong number = edit->text().trimmed().toLongLong(&isNumber);
    QString refusal;
    if (!isNumber)
        refusal = QStringLiteral("Please enter an integer.");
    else if (number < 0 || number > maximum)
        refusal = QStringLiteral("Please enter an integer between 0 and %1.").arg(maximum);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, QMessageBox::Warning, QMessageBox::Ok, edit->window());
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    // The cast loses nothing, as both maxima lie far below the 32-bit limit. After a refusal value
    // keeps what it held.
    value = static_cast<std::int32_t>(number);
    return true;
}

QHBoxLayout* KilobytesRow(const QString& caption, QLineEdit* edit, QWidget* parent)
{
    // The row has no parent yet; the caller must add it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, parent);
        label->setBuddy(edit);
        row->addWidget(label);
    }
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("KB"), parent));
    row->addStretch();
    return row;
}

} // namespace

CPropertiesDlg::CMyPropertyPage::CMyPropertyPage(CPropertiesDlg& sheet)
    : m_sheet(sheet)
{
}

CPropertiesDlg::CPropertiesDlg(int mode, QWidget* parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(LoadStringResource(IDS_FILE_PROPERTIES));
    OpenAtLayoutSize(*this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_tabs);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = AddOkCancelButtons(*this, *row);
    connect(ok, &QPushButton::clicked, this, &CPropertiesDlg::accept);
    column->addLayout(row);
}

CPropertiesDlg::~CPropertiesDlg() = default;

int CPropertiesDlg::DoModal()
{
    // The pages start from the values the caller has set by now.
    if (m_mode == 0 && m_pages.empty()) {
        // Created here and not in the constructor, because the page reads the sheet's values as it
        // is built. The check for an empty list keeps a second run from adding the tab again. The
        // tab widget owns the page; m_pages only points to it.
        auto* sizes = new CPropertiesSizesPpg(*this);
        m_pages.push_back(sizes);
        m_tabs->addTab(sizes, QStringLiteral("Bitmap sizes"));
    }
    return RunModal(*this);
}

void CPropertiesDlg::SetDefaultDraftSizeHandler(std::function<void(std::int32_t bytes)> handler)
{
    m_defaultDraftSizeHandler = std::move(handler);
}

void CPropertiesDlg::SetDefaultDraftSize(std::int32_t bytes) const
{
    if (m_defaultDraftSizeHandler)
        m_defaultDraftSizeHandler(bytes);
}

void CPropertiesDlg::accept()
{
    // The first page that refuses is brought to the front and the sheet stays open. Pages before
    // it have already written their values to the sheet by then.
    for (CMyPropertyPage* page : m_pages) {
        if (!page->OnOK()) {
            m_tabs->setCurrentWidget(page);
            return;
        }
    }
    QDialog::accept();
}

CPropertiesSizesPpg::CPropertiesSizesPpg(CPropertiesDlg& sheet)
    : CMyPropertyPage(sheet)
    , m_keepOriginal(new QRadioButton(QStringLiteral("keep &original size"), this))
    , m_adjust(new QRadioButton(QStringLiteral("&adjust to:"), this))
    , m_sizeModes(new QButtonGroup(this))
    , m_limitEdit(NewNumberEdit(this, IDC_LIMIT))
    , m_draftEdit(NewNumberEdit(this, IDC_DRAFT))
    , m_setDefault(new QPushButton(QStringLiteral("Set as &default"), this))
{
    SetDialogItemId(m_keepOriginal, IDC_KEEP_ORIGINAL);
    SetDialogItemId(m_adjust, IDC_ADJUST);
    SetDialogItemId(m_setDefault, IDC_SET_DEFAULT);
    // The ids given here are the values of m_sizeMode, so checkedId() can be stored in it
    // directly.
    m_sizeModes->addButton(m_keepOriginal, kKeepOriginal);
    m_sizeModes->addButton(m_adjust, kAdjust);

    auto* imported = new QGroupBox(QStringLiteral("For images imported and stored in file"), this);
    auto* importedColumn = new QVBoxLayout(imported);
    importedColumn->addWidget(m_keepOriginal);
    auto* adjustRow = KilobytesRow(QString(), m_limitEdit, imported);
    // The row was made without a caption, so the radio button takes the label's place before the
    // edit.
    adjustRow->insertWidget(0, m_adjust);
    importedColumn->addLayout(adjustRow);

    auto* preview = new QGroupBox(QStringLiteral("Stored size of bitmap used for previewing"), this);
    auto* previewColumn = new QVBoxLayout(preview);
    previewColumn->addLayout(KilobytesRow(QStringLiteral("adjust &to:"), m_draftEdit, preview));
    previewColumn->addWidget(m_setDefault, 0, Qt::AlignLeft);

    auto* column = new QVBoxLayout(this);
    column->addWidget(imported);
    column->addWidget(preview);
    column->addStretch();

    connect(m_keepOriginal, &QRadioButton::clicked, this, &CPropertiesSizesPpg::OnSizeModeClicked);
    connect(m_adjust, &QRadioButton::clicked, this, &CPropertiesSizesPpg::OnSizeModeClicked);
    connect(m_setDefault, &QPushButton::clicked, this, &CPropertiesSizesPpg::OnSetDefault);

    // A limit of 0 selects "keep original size" and shows 4096 in the disabled edit; a limit of
    // 500 selects "adjust to" and shows 500.
    const std::int32_t limit = Sheet().m_imageSizeLimit;
    m_limit = limit != 0 ? limit : kDefaultLimit;
    m_draft = Sheet().m_draftSize;
    m_sizeMode = limit != 0 ? kAdjust : kKeepOriginal;
    FillControls();
}

void CPropertiesSizesPpg::FillControls()
{
    m_limitEdit->setText(QString::number(m_limit));
    m_draftEdit->setText(QString::number(m_draft));
    // setChecked does not emit clicked, so OnSizeModeClicked does not run and the limit edit has
    // to be enabled or disabled here.
    if (QAbstractButton* button = m_sizeModes->button(m_sizeMode))
        button->setChecked(true);
    m_limitEdit->setEnabled(m_sizeMode == kAdjust);
}

bool CPropertiesSizesPpg::ReadControls()
{
    m_sizeMode = m_sizeModes->checkedId();
    // A disabled limit is not the user's entry: it only shows what "adjust to" would start from.
    if (m_sizeMode == kAdjust && !ReadKilobytes(m_limitEdit, kMaxLimitKilobytes, m_limit))
        return false;
    // If the draft is refused, m_limit may already hold the new entry. That stays within the page,
    // since the sheet's fields are set only in OnOK.
    return ReadKilobytes(m_draftEdit, kMaxDraftKilobytes, m_draft);
}

void CPropertiesSizesPpg::OnSizeModeClicked()
{
    m_sizeMode = m_sizeModes->checkedId();
    m_limitEdit->setEnabled(m_sizeMode == kAdjust);
}

void CPropertiesSizesPpg::OnSetDefault()
{
    // An invalid limit under "adjust to" also stops this, as both entries are read. The bound on
    // the draft keeps the product within 32 bits: 200 KB is passed on as 204800 bytes.
    if (ReadControls())
        Sheet().SetDefaultDraftSize(m_draft * 1024);
}

bool CPropertiesSizesPpg::OnOK()
{
    if (!ReadControls())
        return false;
    Sheet().m_draftSize = m_draft;
    // Keeping the original size is stored as 0, whatever number the disabled edit shows.
    Sheet().m_imageSizeLimit = m_sizeMode == kAdjust ? m_limit : 0;
    return true;
}
