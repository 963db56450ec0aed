#pragma once

#include "document/sql/sqlserver.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class CPickList;
class QFormLayout;
class QLineEdit;
class QPushButton;
class SqlConnection;
struct NMHDR;

// What the two find dialogs share: while the user types the start of a text into a search
// box, the matching objects of every active job of the job database fill the pick list, one
// row per queued step so that the dialog stays responsive; a new text starts a new search and
// the rows of the old one are dropped. OK (or a double click) hands the chosen row's id to the
// caller. A failing statement is shown in the standard error box; the dialog stays open.
class CSqlFindDlg : public QDialog {
    Q_OBJECT

public:
    ~CSqlFindDlg() override;

    // Runs the dialog modally: QDialog::Accepted with a row chosen, else Rejected.
    int DoModal();
    // After OK the chosen object's id as an Int32; Null after Cancel or OK without a row.
    const sql::Value& GetResult() const { return m_result; }

    CPickList* PickList() const { return m_pickList; }
    QPushButton* OkButton() const { return m_ok; }
    // Whether a search has rows left to add.
    bool IsSearching() const { return m_pending != nullptr; }

    // OK: the current row's id, Accepted; without a current row Rejected.
    void accept() override;

protected:
    CSqlFindDlg(QWidget* parent, SqlConnection& connection, const QString& caption, int pickListId);

    // A labelled search box with the control id; its changes run StartSearch.
    QLineEdit* AddSearchBox(const QString& label, int id);
    // Hides the box with its label.
    void HideSearchBox(QLineEdit* box);
    // The pick list under the boxes and the OK and Cancel buttons below it.
    void AddPickListAndButtons();
    // Empties the box without its change starting a search.
    void ClearBox(QLineEdit* box);

    const std::shared_ptr<sql::Server>& Server() const { return m_server; }

    // Whether OK is disabled while no row is current (else only enabled by a current row).
    bool m_okNeedsRow = false;

private:
    // The box's text changed: the other boxes that it empties are emptied, then its search
    // runs.
    virtual void ClearOtherBoxes(QLineEdit* box) = 0;
    // The statement of the box's search, with one parameter: the LIKE pattern.
    virtual std::string SearchStatement(QLineEdit* box) const = 0;
    // The pick list row of the result's current row.
    virtual void AddRow(sql::Result& row) = 0;

    void OnSearchChanged(QLineEdit* box);
    void StartSearch(QLineEdit* box, const QString& text);
    void PostAddRow();
    void OnAddRow();
    void OnPickListNotify(const NMHDR& header);
    void UpdateOk();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::shared_ptr<sql::Server> m_server;
    QFormLayout* m_boxes = nullptr;
    std::vector<QLineEdit*> m_searchBoxes;
    CPickList* m_pickList = nullptr;
    QPushButton* m_ok = nullptr;
    std::unique_ptr<sql::Result> m_pending;
    sql::Value m_result;
    bool m_clearing = false;
};

// "Find image": images by the start of their name, each shown with its job's name.
class CSqlFindImageDlg : public CSqlFindDlg {
    Q_OBJECT

public:
    static constexpr int IDD = 802;
    static constexpr int IDC_NAME = 4013;
    static constexpr int IDC_ID = 4014;
    static constexpr int IDC_PICKLIST = 4015;

    CSqlFindImageDlg(QWidget* parent, SqlConnection& connection);

    QLineEdit* NameBox() const { return m_name; }
    // Kept hidden, with its label.
    QLineEdit* IdBox() const { return m_id; }

private:
    void ClearOtherBoxes(QLineEdit* box) override;
    std::string SearchStatement(QLineEdit* box) const override;
    void AddRow(sql::Result& row) override;

    QLineEdit* m_name;
    QLineEdit* m_id;
};

// "Find subject": subjects by the start of their last name, unique id or key, each shown
// with its names, id, folder, job and key. The name and id boxes work only when the job
// database defines common fields of those roles.
class CSqlFindItemDlg : public CSqlFindDlg {
    Q_OBJECT

public:
    static constexpr int IDD = 801;
    static constexpr int IDC_ID = 4010;
    static constexpr int IDC_NAME = 4011;
    static constexpr int IDC_PICKLIST = 4012;
    static constexpr int IDC_KEY = 4013;

    CSqlFindItemDlg(QWidget* parent, SqlConnection& connection);

    QLineEdit* NameBox() const { return m_name; }
    QLineEdit* IdBox() const { return m_id; }
    QLineEdit* KeyBox() const { return m_key; }
    // The names of the common fields of the roles unique id, last name and first name; empty
    // when the database defines none.
    const QString& IdField() const { return m_idField; }
    const QString& LastNameField() const { return m_lastNameField; }
    const QString& FirstNameField() const { return m_firstNameField; }

private:
    void ReadFieldNames();
    void ClearOtherBoxes(QLineEdit* box) override;
    std::string SearchStatement(QLineEdit* box) const override;
    void AddRow(sql::Result& row) override;
    // The field's column of the subject details, or an empty text for a field not defined.
    std::string FieldColumn(const QString& field) const;

    QString m_idField;
    QString m_lastNameField;
    QString m_firstNameField;
    QLineEdit* m_name;
    QLineEdit* m_id;
    QLineEdit* m_key;
};
