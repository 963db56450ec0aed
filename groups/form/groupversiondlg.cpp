#include "groups/form/groupversiondlg.h"

#include "designengine/designpage.h"
#include "document/templates/design.h"
#include "document/settings/optionsvariables.h"
#include "document/templates/designs.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/graphics/memdc.h"
#include "groups/form/groupformlog.h"
#include "icm/painterdc.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "render/interfacequery.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/gridctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kScopeValueAll = 0;
constexpr int kScopeValueFolder = 1;

// The folder's own path and those above it, root first: "", "a", "a/b" for "a/b".
QStringList FolderPrefixes(const QString& folder)
{
    QStringList prefixes{QString()};
    if (folder.isEmpty())
        return prefixes;
    const QStringList parts = folder.split(QLatin1Char('/'));
    for (int i = 1; i <= parts.size(); ++i)
        prefixes.append(parts.mid(0, i).join(QLatin1Char('/')));
    return prefixes;
}

} // namespace

CGroupVersionDlg::CPreviewCtl::CPreviewCtl(QWidget* parent)
    : COwnerCtl(nullptr, parent)
{
}

void CGroupVersionDlg::CPreviewCtl::SetPage(ComPtr<IDesignElement> page)
{
    m_page = std::move(page);
    Redraw();
}

void CGroupVersionDlg::CPreviewCtl::DoPaint(QPainter* target, const QRect& client, const QRect&)
{
    CMemDC dc(target, client);
    dc->fillRect(client, palette().color(QPalette::Button));
    PageExtent extent;
    if (m_page && SUCCEEDED(m_page->GetExtent(&extent)) && extent.width != 0.0 && extent.height != 0.0) {
        const QRect page = FitExtentRect(client, extent);
        dc->fillRect(page, Qt::white);
        {
            const auto screen = MakeScreenDc(dc.Get());
            DisplayDevice device(screen.get());
            sRgbSourceSpace space;
            if (const HRESULT hr = device.DrawComposite(space, m_page.Get(), page); FAILED(hr))
                qCWarning(lcGroupForm) << "A template preview could not be drawn:" << Qt::hex << hr;
        }
        dc->save();
        dc->setPen(QColor(0x80, 0x80, 0x80));
        dc->setBrush(Qt::NoBrush);
        // The outline runs just outside the page on every side.
        dc->drawRect(page.adjusted(-1, -1, 0, 0));
        dc->restore();
    }
    dc.Flush();
}

CGroupVersionDlg::CGroupVersionDlg(CTheDocument* document, const CGroupVersion& version, const QString& description,
    const QString& subType, std::int32_t kind, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_kind(kind)
    , m_version(version)
    , m_description(description)
    , m_subType(subType)
{
    BuildControls();
    Start();
}

CGroupVersionDlg::~CGroupVersionDlg() = default;

void CGroupVersionDlg::BuildControls()
{
    m_subTypeEdit = WithDialogItemId(new QLineEdit(this), kSubTypeEdit);
    m_subTypeLabel = WithDialogItemId(BuddyLabel(this, QStringLiteral("&Subtype:"), m_subTypeEdit), kSubTypeLabel);
    m_code = WithDialogItemId(new QLineEdit(this), kCodeEdit);
    m_codeLabel = WithDialogItemId(BuddyLabel(this, QStringLiteral("Version &code:"), m_code), kCodeLabel);
    m_descriptionEdit = WithDialogItemId(new QLineEdit(this), kDescriptionEdit);
    m_descriptionLabel = WithDialogItemId(
        BuddyLabel(this, QStringLiteral("&Description (optional, used in QWZ):"), m_descriptionEdit),
        kDescriptionLabel);

    auto* pageBox = new QGroupBox(QStringLiteral("&Page template"), this);
    m_templates = WithDialogItemId(new CButtonListCtl(this, pageBox), kTemplateList);
    m_templates->setAccessibleName(QStringLiteral("Pages"));
    m_templates->setMinimumSize(180, 160);
    m_scopeAll = WithDialogItemId(new QRadioButton(QStringLiteral("&all"), pageBox), kScopeAll);
    m_scopeFolder = WithDialogItemId(new QRadioButton(QStringLiteral("&folder"), pageBox), kScopeFolder);
    m_folders = WithDialogItemId(new QComboBox(pageBox), kFolderCombo);
    m_preview = WithDialogItemId(new CPreviewCtl(pageBox), kPreview);
    m_preview->setAccessibleName(QStringLiteral("Pages"));
    m_preview->setMinimumSize(160, 160);
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(WithDialogItemId(BuddyLabel(pageBox, QStringLiteral("T&emplates:"), m_templates), 1005));
    scopeRow->addWidget(m_scopeAll);
    scopeRow->addWidget(m_scopeFolder);
    scopeRow->addWidget(m_folders, 1);
    auto* pageGrid = new QGridLayout(pageBox);
    pageGrid->addWidget(m_templates, 0, 0);
    pageGrid->addWidget(m_preview, 0, 1);
    pageGrid->addLayout(scopeRow, 1, 0, 1, 2);
    pageGrid->setColumnStretch(0, 1);
    pageGrid->setColumnStretch(1, 1);

    m_nameFormat = WithDialogItemId(new QLineEdit(this), kNameFormatEdit);
    m_exclude = WithDialogItemId(new QCheckBox(QStringLiteral("Exclude from &online ordering"), this), kExcludeCheck);

    auto* fields = new QGridLayout;
    fields->addWidget(m_subTypeLabel, 0, 0);
    fields->addWidget(m_subTypeEdit, 0, 1);
    fields->addWidget(m_codeLabel, 1, 0);
    fields->addWidget(m_code, 1, 1);
    fields->addWidget(m_descriptionLabel, 2, 0);
    fields->addWidget(m_descriptionEdit, 2, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(pageBox, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(BuddyLabel(this, QStringLiteral("&Names format:"), m_nameFormat));
    nameRow->addWidget(m_nameFormat, 1);
    column->addLayout(nameRow);
    column->addWidget(m_exclude);
    m_ok = AddOkCancelRow(*this, *column);

    // Only the user's own edits count as changes: the text and click signals below are not
    // sent when the dialog sets the fields itself.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_version.Code = text;
        m_changed |= kChangedCode;
        UpdateOk();
    });
    connect(m_descriptionEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_version.Description = text;
        m_changed |= kChangedDescription;
    });
    connect(m_nameFormat, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_version.NameFormat = text;
        m_changed |= kChangedNameFormat;
    });
    connect(m_subTypeEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_subType = text;
        m_changed |= kChangedSubType;
    });
    connect(m_exclude, &QCheckBox::clicked, this, [this](bool checked) {
        m_version.ExcludeOnline = checked;
        m_changed |= kChangedExcludeOnline;
    });
    connect(m_scopeAll, &QRadioButton::clicked, this, [this] { OnScopeClicked(); });
    connect(m_scopeFolder, &QRadioButton::clicked, this, [this] { OnScopeClicked(); });
    connect(m_folders, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnFolderChosen(index); });
}

QPushButton* CGroupVersionDlg::GetOkButton() const
{
    return m_ok;
}

void CGroupVersionDlg::Start()
{
    // The caption's parts: the subject, then the kind's own words.
    const QStringList caption = QStringLiteral("Group|New Version|Set Details").split(QLatin1Char('|'));
    const int part = m_kind == kNewVersion ? 1 : 2;
    setWindowTitle(caption.value(0) + QLatin1Char(' ') + caption.value(part));

    FillFolders();
    if (m_document) {
        const auto found = m_folderIndex.find(m_document->GetTemplateFolder());
        m_folders->setCurrentIndex(found == m_folderIndex.end() ? -1 : found->second);
    }

    m_code->setText(m_version.Code);
    m_descriptionEdit->setText(m_version.Description);
    m_nameFormat->setText(m_version.NameFormat);
    m_exclude->setChecked(m_version.ExcludeOnline);
    m_subTypeEdit->setText(m_subType);

    const bool folderScope = GetOptionsVariables().FilterTemplates;
    (folderScope ? m_scopeFolder : m_scopeAll)->setChecked(true);
    m_folders->setEnabled(folderScope);

    FillTemplates();
    if (!m_version.PageLayout.isEmpty())
        LoadPreview(m_version.PageLayout);

    const bool pages = m_kind == kPageDetails;
    for (QWidget* item : {static_cast<QWidget*>(m_codeLabel), static_cast<QWidget*>(m_code),
             static_cast<QWidget*>(m_descriptionLabel), static_cast<QWidget*>(m_descriptionEdit)})
        item->setVisible(!pages);
    m_subTypeLabel->setVisible(pages);
    m_subTypeEdit->setVisible(pages);
    (pages ? m_subTypeEdit : m_code)->setFocus();
    UpdateOk();
}

void CGroupVersionDlg::UpdateOk()
{
    // A version without a code cannot be found again by it (printing chooses versions by
    // code), so neither a new version nor a code the user cleared may be applied.
    const bool needsCode = m_kind == kNewVersion || (m_kind == kVersionDetails && (m_changed & kChangedCode));
    if (QPushButton* ok = GetOkButton())
        ok->setEnabled(!needsCode || !m_code->text().isEmpty());
}

int CGroupVersionDlg::Scope() const
{
    return m_scopeFolder->isChecked() ? kScopeValueFolder : kScopeValueAll;
}

void CGroupVersionDlg::FillFolders()
{
    m_folders->setUpdatesEnabled(false);
    m_templates->SetEllipsis(CGridCtrl::Ellipsis::Word);
    m_folderIndex.clear();
    m_folders->clear();
    CDesigns* designs = m_document ? m_document->GetDesigns() : nullptr;
    if (designs) {
        const CDesignSet& set = designs->GetGroupSet();
        for (QString folder = set.NextFolder(QString()); !folder.isEmpty(); folder = set.NextFolder(folder)) {
            for (const QString& prefix : FolderPrefixes(folder)) {
                if (m_folderIndex.count(prefix) != 0)
                    continue;
                m_folders->addItem(prefix);
                m_folderIndex.emplace(prefix, m_folders->count() - 1);
            }
        }
    }
    if (m_folders->count() > 0)
        m_folders->setCurrentIndex(0);
    m_folders->setEnabled(m_folders->count() > 1);
    m_folders->setUpdatesEnabled(true);
}

void CGroupVersionDlg::FillTemplates()
{
    m_filling = true;
    m_templates->RemoveAll();
    CDesigns* designs = m_document ? m_document->GetDesigns() : nullptr;
    if (designs) {
        const CDesignSet& set = designs->GetGroupSet();
        const auto add = [this, &set](CDesignSet::Iterator it) {
            for (; it.IsValid(); it = set.Next(it)) {
                const QString title = it.GetTitle();
                m_templates->AddItem(title, set.GetName(title), title == m_version.PageLayout);
            }
        };
        if (Scope() == kScopeValueFolder) {
            for (const QString& prefix : FolderPrefixes(m_document->GetTemplateFolder()))
                add(set.BeginFolder(prefix));
        } else {
            add(set.Begin(CDesignSet::kInsertionOrder));
        }
    }
    m_filling = false;
}

void CGroupVersionDlg::OnScopeClicked()
{
    const int scope = Scope();
    GetOptionsVariables().FilterTemplates = scope == kScopeValueFolder;
    m_folders->setEnabled(scope == kScopeValueFolder);
    FillTemplates();
}

void CGroupVersionDlg::OnFolderChosen(int index)
{
    if (index < 0 || !m_document)
        return;
    m_document->SetTemplateFolder(m_folders->itemText(index));
    FillTemplates();
}

void CGroupVersionDlg::LoadPreview(const QString& name)
{
    m_preview->SetPage(nullptr);
    CDesigns* designs = m_document ? m_document->GetDesigns() : nullptr;
    if (name.isEmpty() || !designs || !designs->GetGroupSet().Contains(name))
        return;
    try {
        const ComPtr<IDesignPage> page = designs->GetGroupSet().GetPageObject(name, false, kVersionPrintable);
        m_preview->SetPage(Query<IDesignElement>(page.Get(), IID_IDesignElement));
    } catch (...) {
        // The template stays choosable; only its picture is missing.
        qCWarning(lcGroupForm).noquote() << "The template" << name
                                         << "could not be opened for its preview:" << DescribeCurrentException();
    }
}

void CGroupVersionDlg::OnButtonListSelChanged(CButtonListCtl&, const QString& key)
{
    if (m_filling || key.isEmpty())
        return;
    LoadPreview(key);
    m_version.PageLayout = key;
    m_changed |= kChangedPageLayout;
}

void CGroupVersionDlg::OnButtonListDblClk(CButtonListCtl&)
{
    // The picked template is the answer: the template folder the list showed stays as it is.
    QDialog::accept();
}

void CGroupVersionDlg::accept()
{
    if (Scope() == kScopeValueAll && m_document)
        m_document->SetTemplateFolder(QString());
    QDialog::accept();
}
