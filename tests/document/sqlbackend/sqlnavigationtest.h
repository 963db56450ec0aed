#pragma once

#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/errors/messagepresenter.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class CSqlFindDlg;
class QLineEdit;

namespace sqlnavigationtest {

// The selection requests a document fires, as "image <id> mode <m> value <v>", "item <id>
// value <v>" and "order <key> value <v>", and the job's opens and closes as "open" and
// "close".
class SelectLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    std::vector<std::string> entries;
};

// A document on a fresh job database whose SQL back end listens to an application event
// source of the test's own, with the document's selection requests logged and the back end's
// notes and error boxes recorded instead of shown.
class SqlNavigationTest : public sqlbackendtest::SqlDocumentTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The rows a fixture puts into the fresh database, once the document listens; a fatal
    // failure here fails the set-up.
    virtual void AddRows() {}

    // Rows of the job database; each returns the new row's id.
    std::int32_t AddImage(std::int32_t job, const std::string& name, const std::string& key = {},
        std::int32_t imageSet = -2, const std::string& id = {});
    std::int32_t AddFolder(std::int32_t job, const std::string& name);
    std::int32_t AddSubject(std::int32_t job, const std::string& key, std::int32_t folder = 0);
    std::int32_t AddOrder(std::int32_t job, const std::string& key);
    void MatchImage(std::int32_t image, std::int32_t subject);
    // A common text field of the special role, with its column of the subject details.
    void AddSubjectField(const std::string& name, std::int32_t special);
    void SetSubjectDetail(std::int32_t subject, const std::string& field, const std::string& value);

    // Types the text into the box (a change of its text) and lets the search add its rows.
    static void Type(CSqlFindDlg& dialog, QLineEdit* box, const QString& text);
    // The texts of the dialog's pick list rows, read by making each current in turn: check the
    // current row and OK before.
    static std::vector<std::string> Rows(CSqlFindDlg& dialog);

    EventSource applicationEvents;
    SelectLog selections;
    // Not installed on the document until a case does.
    sqlbackendtest::MainWindowHost host;
    std::vector<QString> errors;

private:
    MessagePresenter m_previousPresenter;
};

} // namespace sqlnavigationtest
