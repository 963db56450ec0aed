// The SQL job dialog: its controls, opening, the events of its edits and lists, and OK.
#include "document/sqldialogs/sqljobselectdlg.h"

#include "document/sql/sqlserver.h"
#include "document/sql/sqlsettings.h"
#include "document/sqlbackend/jobtokens.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/pathtext.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/picklist.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* AddList(QWidget* owner, QGridLayout* grid, int row, const QString& label, int id)
{
    auto* list = new QComboBox(owner);
    SetDialogItemId(list, id);
    auto* caption = new QLabel(label, owner);
    caption->setBuddy(list);
    grid->addWidget(caption, row, 0);
    grid->addWidget(list, row, 1);
    return list;
}

const QString kDuplicateNameQuestion = QStringLiteral(
    "A job with this name already exists. Are you sure want to create a new job with this name?");
const QString kAuxiliaryExistsQuestion = QStringLiteral(
    "An auxiliary file with this path/name already exists. This file may belong to another job. If you continue, "
    "you will overwrite this file. You should answer No now and set another auxiliary name. \n\nAre you sure want "
    "to create a new job with this auxiliary name?");

} // namespace

CSqlJobSelectDlg::CSqlJobSelectDlg(QWidget* parent, const QString& title, const QString& jobText,
                                   std::shared_ptr<sql::Server> connection, SqlJobDialogMode mode,
                                   std::uint32_t flags, std::int32_t jobId, std::int32_t seasonId,
                                   std::int32_t workspaceId, std::int32_t accountId, std::int32_t offerId,
                                   const QString& auxiliaryName, const QString& auxiliaryFolder)
    : QDialog(parent)
    , m_mode(mode)
    , m_flags(flags)
    , m_title(title)
    , m_connection(std::move(connection))
    , m_jobText(jobText)
    , m_seasonId(seasonId)
    , m_workspaceId(workspaceId)
    , m_accountId(accountId)
    , m_offerId(offerId)
    , m_auxiliary(!auxiliaryName.isEmpty())
    , m_callerAuxiliaryName(auxiliaryName)
    , m_callerAuxiliaryFolder(auxiliaryFolder)
    , m_jobId(jobId)
{
    BuildControls();
}

CSqlJobSelectDlg::~CSqlJobSelectDlg() = default;

void CSqlJobSelectDlg::BuildControls()
{
    const bool open = m_mode == SqlJobDialogOpen;
    SetDialogItemId(this, open ? IDD_OPEN : IDD_NEW_OR_PROPERTIES);
    setWindowTitle(QStringLiteral("Open file"));
    auto* column = new QVBoxLayout(this);

    auto* jobRow = new QHBoxLayout;
    m_jobEdit = new QLineEdit(this);
    SetDialogItemId(m_jobEdit, IDC_JOB);
    m_jobEdit->installEventFilter(this);
    auto* jobLabel = new QLabel(QStringLiteral("&Job"), this);
    jobLabel->setBuddy(m_jobEdit);
    jobRow->addWidget(jobLabel);
    jobRow->addWidget(m_jobEdit);
    column->addLayout(jobRow);

    m_pickList = new CPickList(this);
    SetDialogItemId(m_pickList, IDC_PICKLIST);
    m_pickList->setFrameShape(QFrame::StyledPanel);

    auto* grid = new QGridLayout;
    m_seasonList = AddList(this, grid, 0, QStringLiteral("&Season"), IDC_SEASON);
    m_workspaceList = AddList(this, grid, 1, QStringLiteral("&Workspace"), IDC_WORKSPACE);
    m_accountList = AddList(this, grid, 2, QStringLiteral("&Account"), IDC_ACCOUNT);
    if (!open) {
        m_subSampleList = AddList(this, grid, 3, QStringLiteral("S&ubsample"), IDC_SUBSAMPLE);
        m_offerList = AddList(this, grid, 4, QStringLiteral("&Offer"), IDC_OFFER);
        m_auxiliaryCheck = new QCheckBox(QStringLiteral("Auxiliary file"), this);
        SetDialogItemId(m_auxiliaryCheck, IDC_AUXILIARY);
        grid->addWidget(m_auxiliaryCheck, 5, 0, 1, 2);
        m_auxiliaryNameEdit = new QLineEdit(this);
        SetDialogItemId(m_auxiliaryNameEdit, IDC_AUXILIARY_NAME);
        auto* nameLabel = new QLabel(QStringLiteral("&Filename"), this);
        nameLabel->setBuddy(m_auxiliaryNameEdit);
        grid->addWidget(nameLabel, 6, 0);
        grid->addWidget(m_auxiliaryNameEdit, 6, 1);
        m_auxiliaryFolderList = AddList(this, grid, 7, QStringLiteral("&Path"), IDC_AUXILIARY_FOLDER);
        m_auxiliaryFolderList->setPlaceholderText(QString());
    }
    // The new-job dialog shows the jobs above its lists, the open dialog below them.
    if (open) {
        column->addLayout(grid);
        column->addWidget(m_pickList, 1);
    } else {
        column->addWidget(m_pickList, 1);
        column->addLayout(grid);
    }

    auto* buttons = new QHBoxLayout;
    m_setupButton = new QPushButton(QStringLiteral("Setup"), this);
    SetDialogItemId(m_setupButton, IDC_SETUP);
    m_setupLabel = new QLabel(this);
    SetDialogItemId(m_setupLabel, IDC_SETUP_LABEL);
    buttons->addWidget(m_setupButton);
    buttons->addWidget(m_setupLabel, 1);
    m_okButton = AddOkCancelButtons(*this, *buttons);
    column->addLayout(buttons);

    OpenAtTemplateSize(*this, QSize(459, open ? 317 : 326));

    connect(m_okButton, &QPushButton::clicked, this, &CSqlJobSelectDlg::OnOK);
    // The caller's setup runs from a click: a failure in it is shown, never let into Qt.
    connect(m_setupButton, &QPushButton::clicked, this, [this] {
        if (m_setupCallback)
            RunUnderStandardHandler([this] { m_setupCallback(*this); });
    });
    connect(m_pickList, &CPickList::notify, this, &CSqlJobSelectDlg::OnPickListNotify);
    connect(m_jobEdit, &QLineEdit::textEdited, this, &CSqlJobSelectDlg::OnJobTextEdited);
    for (QComboBox* list : {m_seasonList, m_workspaceList, m_accountList})
        connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            if (!m_filling)
                OnScopeChanged();
        });
    if (!open) {
        connect(m_auxiliaryCheck, &QCheckBox::clicked, this, &CSqlJobSelectDlg::OnAuxiliaryClicked);
        connect(m_auxiliaryNameEdit, &QLineEdit::textChanged, this, &CSqlJobSelectDlg::UpdateControls);
        connect(m_auxiliaryFolderList, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            if (!m_filling)
                UpdateControls();
        });
    }
}

void CSqlJobSelectDlg::SetSetupCallback(SetupCallback callback, const QString& label)
{
    m_setupCallback = std::move(callback);
    m_setupLabelText = label;
}

int CSqlJobSelectDlg::DoModal()
{
    OnInitDialog();
    return RunModal(*this);
}

void CSqlJobSelectDlg::OnInitDialog()
{
    setWindowTitle(m_title);
    m_setupButton->setVisible(static_cast<bool>(m_setupCallback));
    m_setupLabel->setVisible(static_cast<bool>(m_setupCallback));
    m_setupLabel->setText(m_setupLabelText);

    std::int32_t season = 0;
    std::int32_t workspace = 0;
    std::int32_t account = 0;
    if (m_mode == SqlJobDialogProperties) {
        season = m_seasonId;
        workspace = m_workspaceId;
        account = m_accountId;
    } else if (m_mode == SqlJobDialogOpen) {
        const SqlConnectionSettings& settings = GetSqlConnectionSettings();
        season = settings.LastOpenSeason;
        workspace = settings.LastOpenWorkspace;
        account = settings.LastOpenAccount;
    }
    m_jobEdit->setText(m_jobText);
    if (HasAuxiliaryControls()) {
        m_auxiliaryCheck->setChecked(m_auxiliary);
        m_auxiliaryNameEdit->setText(m_callerAuxiliaryName);
    }
    RunUnderStandardHandler([&] {
        FillScopeList(m_seasonList,
                      "SELECT SeasonID,Description,IsDefault FROM Seasons WHERE IsActive=TRUE ORDER BY "
                      "Description,SeasonID",
                      season);
        FillScopeList(m_workspaceList,
                      "SELECT WorkspaceID,Description,IsDefault FROM Workspaces WHERE IsActive=TRUE ORDER BY "
                      "Description,WorkspaceID",
                      workspace);
        FillScopeList(m_accountList,
                      "SELECT AccountID,Description,IsDefault FROM Accounts WHERE IsActive=TRUE ORDER BY "
                      "Description,AccountID",
                      account);
        if (HasAuxiliaryControls()) {
            FillSubSampleList();
            FillOfferList();
            FillFolderList();
        }
    });
    m_jobEdit->setFocus();
    // Nine eighths of the dialog font's height per row.
    m_pickList->SetItemHeight(DialogBaseUnits().height() * 9 / 8);

    RunUnderStandardHandler([this] { RefreshJobList(); });
    if (!m_jobText.isEmpty()) {
        CopyJobTextToAuxiliaryName();
        RunUnderStandardHandler([this] { RefreshJobList(); });
    }
    UpdateControls();
}

QString CSqlJobSelectDlg::GetAuxiliaryName() const
{
    return m_auxiliaryCheck && m_auxiliaryCheck->isChecked() ? m_auxiliaryNameEdit->text() : QString();
}

QString CSqlJobSelectDlg::GetAuxiliaryFolder() const
{
    return m_auxiliaryCheck && m_auxiliaryCheck->isChecked() ? m_auxiliaryFolderList->currentText() : QString();
}

std::int32_t CSqlJobSelectDlg::SelectedId(const QComboBox* list) const
{
    if (!list || list->currentIndex() < 0)
        return m_mode == SqlJobDialogProperties ? -1 : 0;
    return list->currentData().toInt();
}

// A new job's file name follows its name while the box is ticked. The name is made fit to be
// a file name, so that a job called "Smith/Jones" does not name a file in another folder.
void CSqlJobSelectDlg::CopyJobTextToAuxiliaryName()
{
    if (m_mode == SqlJobDialogNew && m_auxiliaryCheck->isChecked())
        m_auxiliaryNameEdit->setText(MakeSafePathElement(m_jobEdit->text()));
}

void CSqlJobSelectDlg::OnJobTextEdited()
{
    m_jobText = m_jobEdit->text();
    CopyJobTextToAuxiliaryName();
    RunUnderStandardHandler([this] { RefreshJobList(); });
    UpdateControls();
}

void CSqlJobSelectDlg::OnAuxiliaryClicked()
{
    CopyJobTextToAuxiliaryName();
    UpdateControls();
}

void CSqlJobSelectDlg::OnScopeChanged()
{
    RunUnderStandardHandler([this] {
        RefreshJobList();
        if (HasAuxiliaryControls()) {
            FillOfferList();
            FillFolderList();
        }
    });
    UpdateControls();
}

void CSqlJobSelectDlg::UpdateControls()
{
    if (m_mode == SqlJobDialogOpen) {
        m_okButton->setEnabled(m_pickList->GetCurSel() >= 0);
        return;
    }
    const bool ticked = m_auxiliaryCheck->isChecked();
    m_auxiliaryNameEdit->setEnabled(ticked);
    m_auxiliaryFolderList->setEnabled(ticked && m_auxiliaryFolderList->count() > 0);
    m_okButton->setEnabled(!m_jobEdit->text().isEmpty() && ValidateAuxiliary().first);
}

std::pair<bool, bool> CSqlJobSelectDlg::ValidateAuxiliary()
{
    if (m_mode == SqlJobDialogOpen)
        return {true, false};
    const QString name = m_auxiliaryNameEdit->text();
    const QString folder = m_auxiliaryFolderList->currentText();
    const bool changed = m_mode == SqlJobDialogNew || name != m_callerAuxiliaryName || folder != m_callerAuxiliaryFolder;
    const bool fails = m_auxiliaryCheck->isChecked()
        && (name.isEmpty() || (changed && folder.isEmpty() && m_callerAuxiliaryFolder.isEmpty()));
    return {!fails, changed};
}

QString CSqlJobSelectDlg::AuxiliaryFilePath() const
{
    const QString folder = SubstituteJobTokens(m_auxiliaryFolderList->currentText(),
                                               MakeSafePathElement(m_jobEdit->text()),
                                               [](const QString&) { return QString(); })
                               .second;
    return AddTrailingBackslash(folder) + m_auxiliaryNameEdit->text() + QStringLiteral(".auxiliary");
}

void CSqlJobSelectDlg::OnOK()
{
    m_jobText = m_jobEdit->text();
    m_seasonId = SelectedId(m_seasonList);
    m_workspaceId = SelectedId(m_workspaceList);
    m_accountId = SelectedId(m_accountList);
    if (m_mode == SqlJobDialogOpen) {
        const int current = m_pickList->GetCurSel();
        if (current < 0) {
            reject();
            return;
        }
        oleauto::Variant data = m_pickList->GetItemData(current);
        if (data.vt() == VT_INT)
            m_jobId = data.get().intVal;
        else
            m_jobId = SUCCEEDED(data.ChangeType(VT_UI4)) ? static_cast<std::int32_t>(data.get().ulVal) : 0;
        const JobEntry entry = m_jobMap.value(m_jobId);
        m_jobName = entry.name;
        m_jobKey = entry.key;
        SqlConnectionSettings& settings = GetSqlConnectionSettings();
        settings.LastOpenSeason = m_seasonId;
        settings.LastOpenWorkspace = m_workspaceId;
        settings.LastOpenAccount = m_accountId;
        accept();
        return;
    }
    bool confirmed = false;
    RunUnderStandardHandler([&] { confirmed = ConfirmOK(); });
    if (!confirmed)
        return;
    m_jobName = m_jobText;
    m_subSampleId = SelectedId(m_subSampleList);
    m_offerId = SelectedId(m_offerList);
    m_auxiliary = m_auxiliaryCheck->isChecked();
    accept();
}

// The checks of OK for a new job and for the properties; false keeps the dialog open.
bool CSqlJobSelectDlg::ConfirmOK()
{
    const auto [passes, changed] = ValidateAuxiliary();
    if (!passes)
        return false;
    if (m_mode == SqlJobDialogNew) {
        auto statement = m_connection->Prepare("SELECT COUNT(*) FROM Jobs WHERE Name=?", 1);
        statement->BindValue(0, sql::Value::FromString(m_jobText));
        if (statement->Execute()->ScalarValue(true).ToInt() != 0
            && ShowMessage(kDuplicateNameQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, this)
                != QMessageBox::Yes)
            return false;
    }
    // The file the job would use, with its tokens replaced: the one that would be overwritten.
    // Without the box ticked the job uses no file, and there is nothing to overwrite.
    if (changed && m_auxiliaryCheck->isChecked() && QFileInfo::exists(AuxiliaryFilePath())
        && ShowMessage(kAuxiliaryExistsQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, this)
            != QMessageBox::Yes)
        return false;
    return true;
}
