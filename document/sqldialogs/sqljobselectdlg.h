#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class CPickList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct NMHDR;

namespace sql {
class PreparedStmt;
class Result;
class Server;
} // namespace sql

// What the SQL job dialog is for.
enum SqlJobDialogMode : std::int32_t {
    SqlJobDialogNew = 0,        // name and place a new job
    SqlJobDialogOpen = 1,       // choose an existing job to open or merge
    SqlJobDialogProperties = 2, // change the open job's placement
};

// One dialog serves every place where the user picks, names or places an SQL job, so the
// season, workspace and account choices look the same everywhere. The job list narrows to
// names starting with what was typed and is filled a row per queued call: a large database
// then never freezes the keyboard. The new-job and properties uses add the subsample, offer
// and auxiliary-file boxes. Writing is left to the caller, which reads the outputs after OK,
// so a cancelled dialog has changed nothing; a failing query shows the usual error box and
// keeps the dialog open for another try.
class CSqlJobSelectDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_NEW_OR_PROPERTIES = 800;
    static constexpr int IDD_OPEN = 805;
    static constexpr int IDC_JOB = 4000;
    static constexpr int IDC_PICKLIST = 4001;
    static constexpr int IDC_SEASON = 4002;
    static constexpr int IDC_WORKSPACE = 4003;
    static constexpr int IDC_ACCOUNT = 4004;
    static constexpr int IDC_OFFER = 4005;
    static constexpr int IDC_AUXILIARY = 4006;
    static constexpr int IDC_AUXILIARY_NAME = 4007;
    static constexpr int IDC_AUXILIARY_FOLDER = 4008;
    static constexpr int IDC_SUBSAMPLE = 4009;
    static constexpr int IDC_SETUP = 4080;
    static constexpr int IDC_SETUP_LABEL = 4081;

    // Bit of the flags: no offer may be chosen.
    static constexpr std::uint32_t NoOffer = 0x1;

    using SetupCallback = std::function<void(CSqlJobSelectDlg& dialog)>;

    // Callers give zeros and empty texts for what their mode does not use.
    CSqlJobSelectDlg(QWidget* parent, const QString& title, const QString& jobText,
                     std::shared_ptr<sql::Server> connection, SqlJobDialogMode mode, std::uint32_t flags,
                     std::int32_t jobId, std::int32_t seasonId, std::int32_t workspaceId, std::int32_t accountId,
                     std::int32_t offerId, const QString& auxiliaryName, const QString& auxiliaryFolder);
    ~CSqlJobSelectDlg() override;

    // Some callers (the merges) need settings of their own before the choice is final; a
    // callback shows a "Setup" button, with the label as its caption beside it, that hands
    // the dialog to the callback. Without one the button stays hidden.
    void SetSetupCallback(SetupCallback callback, const QString& label);

    // Opens the dialog (OnInitDialog) and runs it; QDialog::Accepted after OK.
    int DoModal();
    void OnInitDialog();

    // The outputs after OK. Ids are 0 for none; in the properties mode -1 for a list the user
    // left without a selection (leave unchanged).
    std::int32_t GetJobId() const { return m_jobId; }
    const QString& GetJobName() const { return m_jobName; }
    const QString& GetJobKey() const { return m_jobKey; }
    std::int32_t GetSeasonId() const { return m_seasonId; }
    std::int32_t GetWorkspaceId() const { return m_workspaceId; }
    std::int32_t GetAccountId() const { return m_accountId; }
    std::int32_t GetSubSampleId() const { return m_subSampleId; }
    std::int32_t GetOfferId() const { return m_offerId; }
    bool HasAuxiliary() const { return m_auxiliary; }
    // The texts while the "Auxiliary file" box is ticked, empty otherwise.
    QString GetAuxiliaryName() const;
    QString GetAuxiliaryFolder() const;

    // Whether the rows of a job listing are still being added.
    bool IsListing() const;
    // Whether the auxiliary settings pass, and (second) whether they changed.
    std::pair<bool, bool> ValidateAuxiliary();
    // The file the auxiliary settings name: the folder with its job tokens replaced (the name
    // tokens by the job text; field tokens have no value here), the file name and ".auxiliary".
    QString AuxiliaryFilePath() const;

    QLineEdit* JobEdit() const { return m_jobEdit; }
    CPickList* PickList() const { return m_pickList; }
    QComboBox* SeasonList() const { return m_seasonList; }
    QComboBox* WorkspaceList() const { return m_workspaceList; }
    QComboBox* AccountList() const { return m_accountList; }
    QComboBox* SubSampleList() const { return m_subSampleList; }
    QComboBox* OfferList() const { return m_offerList; }
    QCheckBox* AuxiliaryCheck() const { return m_auxiliaryCheck; }
    QLineEdit* AuxiliaryNameEdit() const { return m_auxiliaryNameEdit; }
    QComboBox* AuxiliaryFolderList() const { return m_auxiliaryFolderList; }
    QPushButton* SetupButton() const { return m_setupButton; }
    QLabel* SetupLabel() const { return m_setupLabel; }
    QPushButton* OkButton() const { return m_okButton; }

public slots:
    void OnOK();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct JobEntry {
        QString name;
        QString key;
    };

    void BuildControls();
    bool HasAuxiliaryControls() const { return m_mode != SqlJobDialogOpen; }

    // The lists of the placement, the subsample, the offer and the folder.
    void FillScopeList(QComboBox* list, const char* statement, std::int32_t preselect);
    void FillSubSampleList();
    void FillOfferList();
    void FillFolderList();

    // The job list, filled one row per posted call.
    void RefreshJobList();
    void PostListNextRow();
    void ListNextRow(unsigned int listing);
    void OnPickListNotify(const NMHDR& header);
    void OnPickListSelChange();

    void OnJobTextEdited();
    void OnAuxiliaryClicked();
    void OnScopeChanged();
    void CopyJobTextToAuxiliaryName();
    void UpdateControls();
    bool ConfirmOK();

    std::int32_t SelectedId(const QComboBox* list) const;

    SqlJobDialogMode m_mode;
    std::uint32_t m_flags;
    QString m_title;
    std::shared_ptr<sql::Server> m_connection;
    QString m_jobText;
    std::int32_t m_seasonId;
    std::int32_t m_workspaceId;
    std::int32_t m_accountId;
    std::int32_t m_offerId;
    std::int32_t m_subSampleId = 0;
    bool m_auxiliary;
    QString m_callerAuxiliaryName;
    QString m_callerAuxiliaryFolder;
    std::int32_t m_jobId;
    QString m_jobName;
    QString m_jobKey;
    // The listing in progress: its statement and rows (the rows go first), and its number, so
    // that calls posted for an earlier listing add nothing.
    std::unique_ptr<sql::PreparedStmt> m_pendingStatement;
    std::unique_ptr<sql::Result> m_pendingResult;
    unsigned int m_listing = 0;
    bool m_settingSelection = false;
    // While the program fills or selects in the lists, their changes are not the user's.
    bool m_filling = false;
    QHash<std::int32_t, JobEntry> m_jobMap;
    SetupCallback m_setupCallback;
    QString m_setupLabelText;

    QLineEdit* m_jobEdit = nullptr;
    CPickList* m_pickList = nullptr;
    QComboBox* m_seasonList = nullptr;
    QComboBox* m_workspaceList = nullptr;
    QComboBox* m_accountList = nullptr;
    QComboBox* m_subSampleList = nullptr;
    QComboBox* m_offerList = nullptr;
    QCheckBox* m_auxiliaryCheck = nullptr;
    QLineEdit* m_auxiliaryNameEdit = nullptr;
    QComboBox* m_auxiliaryFolderList = nullptr;
    QPushButton* m_setupButton = nullptr;
    QLabel* m_setupLabel = nullptr;
    QPushButton* m_okButton = nullptr;
};
