#pragma once

#include "document/sql/testdatabase.h"
#include "foundation/errors/messagepresenter.h"
#include "shell/qstringprinter.h"

#include <QString>

#include <memory>
#include <vector>

class CSqlJobSelectDlg;
class QComboBox;

namespace sqldialogstest {

// Keeps the messages of the SQL dialogs and the standard error boxes for as long as it lives;
// the questions are answered with answer.
class MessageCapture {
public:
    explicit MessageCapture(QMessageBox::StandardButton answer = QMessageBox::Yes);
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    void SetAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
    // The dialog messages, and separately the texts of the error boxes.
    const std::vector<QString>& Messages() const { return m_messages; }
    const std::vector<QString>& Errors() const { return m_errors; }
    void Clear();

private:
    QMessageBox::StandardButton m_answer;
    std::vector<QString> m_messages;
    std::vector<QString> m_errors;
    MessagePresenter m_previous;
};

// Lets the dialog add the rows of its job listing.
void FinishListing(CSqlJobSelectDlg& dialog);
// The texts of the pick list's rows.
std::vector<QString> PickListTexts(const CSqlJobSelectDlg& dialog);
// Selects the entry whose data is id (-1 clears the selection).
void SelectId(QComboBox* list, int id);
// The entries' texts.
std::vector<QString> ListTexts(const QComboBox* list);

// A job database with seasons, workspaces, accounts, offers, subsamples and jobs in it (see
// the source for the rows), and the test's connection as a share for the dialogs.
class JobDialogTest : public sqltest::JobDatabaseTest {
protected:
    void SetUp() override;
    std::shared_ptr<sql::Server> Shared();
    // Adds a folder for auxiliary files to the Paths rows (0 for no season).
    void AddAuxiliaryFolder(const QString& path, int seasonId);
};

} // namespace sqldialogstest
