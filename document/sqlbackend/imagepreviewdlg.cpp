/*
 * Builds the size list, fills it from the back end's draft sizes, and keeps the chosen line's size
 * for the caller to read after the modal run. The size travels as user data on the list item, so
 * the display text is never parsed back. The selection drives the OK button, while OK and a double
 * click both end in accept.
 */
#include "document/sqlbackend/imagepreviewdlg.h"

#include "document/sqlbackend/thedocumentsql.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/modalrunner.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int IDC_PREVIEW_SIZES = 4019;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

} // namespace

CImagePreviewDlg::CImagePreviewDlg(CTheDocumentSQL& backEnd, std::int32_t imageKind, QWidget* parent)
    : QDialog(parent), m_backEnd(backEnd), imageKind(imageKind)
{
    setWindowTitle(QStringLiteral("Image Preview"));
    OpenAtLayoutSize(*this);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Size to use for previews"), this);
    m_sizeList = new QListWidget(this);
    SetDialogItemId(m_sizeList, IDC_PREVIEW_SIZES);
    label->setBuddy(m_sizeList);
    layout->addWidget(label);
    layout->addWidget(m_sizeList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    SetDialogItemId(m_ok, IDOK);
    SetDialogItemId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CImagePreviewDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CImagePreviewDlg::reject);
    connect(m_sizeList, &QListWidget::itemSelectionChanged, this, &CImagePreviewDlg::OnSelChange);
    connect(m_sizeList, &QListWidget::itemDoubleClicked, this, &CImagePreviewDlg::accept);
    // Comes last because filling the list needs m_sizeList, and the selection handler it runs into
    // needs m_ok.
    OnInitDialog();
}

int CImagePreviewDlg::DoModal()
{
    return RunModal(*this);
}

void CImagePreviewDlg::OnInitDialog()
{
    // If the current setting matches none of the lines, nothing is preselected and OK stays
    // disabled until the user picks one.
    const std::int32_t current = m_backEnd.GetDraftSizeSetting(imageKind);
    const auto addLine = [this, current](const QString& text, std::int32_t size) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
        auto* item = new QListWidgetItem(text, m_sizeList);
        item->setData(Qt::UserRole, size);
        if (size == current)
            m_sizeList->setCurrentItem(item);
    };
    addLine(QStringLiteral("[thumbnail]"), 0);
    for (const std::int32_t size : m_backEnd.GetDraftSizes(imageKind))
        addLine(QStringLiteral("%1Kb").arg(size), size);
    // An explicit call is needed because no selection signal comes when no line was preselected.
    OnSelChange();
}

void CImagePreviewDlg::OnSelChange()
{
    m_ok->setEnabled(!m_sizeList->selectedItems().isEmpty());
}

void CImagePreviewDlg::accept()
{
    const QList<QListWidgetItem*> selected = m_sizeList->selectedItems();
    // A double click reaches this slot without passing the OK button, so its enabled state alone
    // does not guard it.
    if (selected.isEmpty())
        return;
    // Stored before the base call ends the modal loop. After Cancel the value is still 0, which
    // also means the thumbnail, so callers must check DoModal first.
    chosenSize = selected.front()->data(Qt::UserRole).toInt();
    QDialog::accept();
}
