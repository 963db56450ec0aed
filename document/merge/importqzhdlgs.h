#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
namespace sql {
class Server;
}

// The two questions of the job-file import and the set-up of an imported offer. The
// questions end with the number of the button pressed (900 to 904) or QDialog::Rejected;
// their check boxes write each click into the remembered import choices at once, so that a
// cancelled question keeps them.
class CImportQZHQuestionDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_MERGE_SETUP = 1508;
    static constexpr int IDC_IMPORT_OFFER = 1509;
    static constexpr int IDC_OFFER_SETUP = 1510;
    static constexpr int IDC_IMPORT_ASPECT_RATIOS = 1511;
    static constexpr int IDC_MATCH_IMAGE_KEYS = 1512;

    int DoModal();

protected:
    struct Answer {
        int id;
        const char* text;
        const char* note;
        bool enabled;
    };
    // The question, its three answers, the merge set-up button's text and whether it may be
    // pressed, and the job database the offer set-up lists (none: its button is off).
    CImportQZHQuestionDlg(const char* question, const Answer (&answers)[3], const char* setupText, bool setupAllowed,
                          bool offerAllowed, std::shared_ptr<sql::Server> connection, QWidget* parent);

private:
    std::shared_ptr<sql::Server> m_connection;
};

// Dialog 815: the file belongs to a job of the database. 900 merges into that job, 901 into
// the open one (offered when a job other than it is open), 902 makes a new job.
class CImportQZHExistsDlg : public CImportQZHQuestionDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 815;
    CImportQZHExistsDlg(bool mergeCurrentAllowed, bool offerAllowed, std::shared_ptr<sql::Server> connection,
                        QWidget* parent);
};

// Dialog 816: the file belongs to no job. 901 merges into the open job (offered when one is
// open), 903 makes a new job keeping the file's keys, 904 one with new keys.
class CImportQZHNotExistsDlg : public CImportQZHQuestionDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 816;
    CImportQZHNotExistsDlg(bool mergeCurrentAllowed, bool offerAllowed, std::shared_ptr<sql::Server> connection,
                           QWidget* parent);
};

// Dialog 851: the season, workspace and account of the database an imported offer is made
// in, each "*" for none in particular. OK stores the choices in the remembered offer target.
class CImportQZHOfferSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 851;
    static constexpr int IDC_SEASON = 4002;
    static constexpr int IDC_WORKSPACE = 4003;
    static constexpr int IDC_ACCOUNT = 4004;

    // Fills the lists from the connection; a failing query passes on.
    CImportQZHOfferSetupDlg(std::shared_ptr<sql::Server> connection, QWidget* parent);

    int DoModal();
    void accept() override;

    QComboBox* List(int id) const;

private:
    struct KeyList {
        QComboBox* list = nullptr;
        std::map<std::int32_t, QString> keys; // row id -> key
    };
    void Fill(KeyList& list, const char* statement, const QString& remembered);
    static QString ChosenKey(const KeyList& list);

    std::shared_ptr<sql::Server> m_connection;
    KeyList m_seasons;
    KeyList m_workspaces;
    KeyList m_accounts;
};

