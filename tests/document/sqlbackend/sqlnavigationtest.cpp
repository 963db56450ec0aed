/*
 * Surrounds a document test with its own application event source and message presenter, fills the
 * job database through prepared inserts, and drives the find dialog's queued search. The event
 * source has to be in place before the base set-up, and both replacements are undone only after
 * the base tear-down. Selection requests arrive in SelectLog as text, so a test can compare them
 * with plain strings. The insert helpers return new ids, which tests pass on to link images,
 * subjects and folders.
 */
#include "document/sqlbackend/sqlnavigationtest.h"

#include "document/documentevents.h"
#include "document/sqlbackend/sqlfinddialogs.h"
#include "foundation/events/applicationevents.h"
#include "shell/controls/picklist.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace sqlnavigationtest {

namespace {

std::string Text(const QString& text)
{
    return text.toStdString();
}

} // namespace

// One sink receives events of differing types, so each is told apart by a cast; types not listed
// leave no entry. The ids of an image event are only noted as present, not written out.
bool SelectLog::OnEvent(EventSource*, Event& event)
{
    if (auto* image = dynamic_cast<ImageSelectEvent*>(&event))
        entries.push_back("image " + Text(image->ImageID) + " mode " + std::to_string(image->Mode) + " value "
            + std::to_string(image->Value) + (image->ImageIDs.isEmpty() ? "" : " with ids"));
    else if (auto* item = dynamic_cast<ItemSelectEvent*>(&event))
        entries.push_back("item " + Text(item->ID) + " value " + std::to_string(item->Value));
    else if (auto* order = dynamic_cast<OrderSelectEvent*>(&event))
        entries.push_back("order " + Text(order->ID) + " value " + std::to_string(order->Value));
    else if (dynamic_cast<FileOpenEvent*>(&event))
        entries.push_back("open");
    else if (dynamic_cast<FileCloseEvent*>(&event))
        entries.push_back("close");
    return false;
}

void SqlNavigationTest::SetUp()
{
    // Before the back end is made: it connects to the application's events when it is.
    SetApplicationEventSource(&applicationEvents);
    // The presenter that was installed is kept for TearDown. The replacement answers Ok at once,
    // so no box waits for a user, and records only messages marked onTop.
    m_previousPresenter = SetMessagePresenter([this](const UserMessage& message) {
        if (message.onTop)
            errors.push_back(message.text);
        return QMessageBox::Ok;
    });
    SqlDocumentTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The log is connected before the rows are added, so a fixture's AddRows can already cause
    // entries.
    Document().Connect(&selections);
    AddRows();
}

void SqlNavigationTest::TearDown()
{
    Document().Disconnect(&selections);
    Document().SetFileCommandHost(nullptr);
    SqlDocumentTest::TearDown();
    // The replacement presenter captures this fixture, so it must not stay installed beyond it.
    // Restoring it after the base tear-down keeps messages raised meanwhile from being shown.
    SetMessagePresenter(m_previousPresenter);
    SetApplicationEventSource(nullptr);
}

std::int32_t SqlNavigationTest::AddImage(
    std::int32_t job, const std::string& name, const std::string& key, std::int32_t imageSet, const std::string& id)
{
    auto insert = Connection().Prepare("INSERT INTO Images (JobID,Name,ImageKey,Type,ID) VALUES (?,?,?,?,?)", 5);
    insert->BindValue(0, sql::Value::FromInt32(job));
    insert->BindValue(1, sql::Value::FromStdString(name));
    // An empty key is flagged as having no value rather than bound as an empty text; the id below
    // is treated alike.
    insert->BindValue(2, sql::Value::FromStdString(key), !key.empty());
    insert->BindValue(3, sql::Value::FromInt32(imageSet));
    insert->BindValue(4, sql::Value::FromStdString(id), !id.empty());
    insert->Execute();
    // The last insert id belongs to the connection, so it is read before another insert runs on
    // it.
    return static_cast<std::int32_t>(Connection().LastInsertId());
}

std::int32_t SqlNavigationTest::AddFolder(std::int32_t job, const std::string& name)
{
    auto insert = Connection().Prepare("INSERT INTO Folders (JobID,Name) VALUES (?,?)", 2);
    insert->BindValue(0, sql::Value::FromInt32(job));
    insert->BindValue(1, sql::Value::FromStdString(name));
    insert->Execute();
    return static_cast<std::int32_t>(Connection().LastInsertId());
}

std::int32_t SqlNavigationTest::AddSubject(std::int32_t job, const std::string& key, std::int32_t folder)
{
    auto insert = Connection().Prepare("INSERT INTO Subjects (JobID,SubjectKey,FolderID) VALUES (?,?,?)", 3);
    insert->BindValue(0, sql::Value::FromInt32(job));
    insert->BindValue(1, sql::Value::FromStdString(key), !key.empty());
    // Folder 0, the default, stands for a subject without a folder.
    insert->BindValue(2, sql::Value::FromInt32(folder), folder != 0);
    insert->Execute();
    return static_cast<std::int32_t>(Connection().LastInsertId());
}

std::int32_t SqlNavigationTest::AddOrder(std::int32_t job, const std::string& key)
{
    auto insert = Connection().Prepare("INSERT INTO Orders (JobID,OrderKey) VALUES (?,?)", 2);
    insert->BindValue(0, sql::Value::FromInt32(job));
    insert->BindValue(1, sql::Value::FromStdString(key));
    insert->Execute();
    return static_cast<std::int32_t>(Connection().LastInsertId());
}

void SqlNavigationTest::MatchImage(std::int32_t image, std::int32_t subject)
{
    Run("INSERT INTO ImageMatches (ImageID,SubjectID) VALUES (" + std::to_string(image) + ","
        + std::to_string(subject) + ")");
}

// A field needs two things: the Fields row that describes it and a column in SubjectDetails that
// holds its values. Adding the same name twice fails at the column.
void SqlNavigationTest::AddSubjectField(const std::string& name, std::int32_t special)
{
    auto insert = Connection().Prepare("INSERT INTO Fields (Name,Type,Special) VALUES (?,0,?)", 2);
    insert->BindValue(0, sql::Value::FromStdString(name));
    insert->BindValue(1, sql::Value::FromInt32(special));
    insert->Execute();
    // A column name cannot be a bound parameter, so it is quoted into the statement. In MySQL,
    // ALTER TABLE also commits any open transaction.
    Run("ALTER TABLE SubjectDetails ADD COLUMN " + Connection().QuoteIdentifier(QString::fromStdString(name))
        + " VARCHAR(255) NULL");
}

void SqlNavigationTest::SetSubjectDetail(std::int32_t subject, const std::string& field, const std::string& value)
{
    const std::string column = Connection().QuoteIdentifier(QString::fromStdString(field));
    // With a row already there for the subject, only the named column is updated. Setting one
    // field and then another therefore leaves both values in a single row. The column name appears
    // three times in the text, but only the id and value are parameters.
    auto insert = Connection().Prepare("INSERT INTO SubjectDetails (SubjectID," + column + ") VALUES (?,?)"
        " ON DUPLICATE KEY UPDATE " + column + "=VALUES(" + column + ")", 2);
    insert->BindValue(0, sql::Value::FromInt32(subject));
    insert->BindValue(1, sql::Value::FromStdString(value));
    insert->Execute();
}

void SqlNavigationTest::Type(CSqlFindDlg& dialog, QLineEdit* box, const QString& text)
{
    box->setText(text);
    // Each queued step adds one row; the search is done once no result is pending.
    for (int step = 0; step < 1000 && dialog.IsSearching(); ++step)
        QCoreApplication::processEvents();
    // One more round delivers what the last step may have queued, and gives the event loop a turn
    // even when no search started.
    QCoreApplication::processEvents();
}

std::vector<std::string> SqlNavigationTest::Rows(CSqlFindDlg& dialog)
{
    std::vector<std::string> rows;
    for (int i = 0; i < dialog.PickList()->GetCount(); ++i) {
        // The list gives the text of its current row only, so reading moves the selection. With
        // three rows, row 2 is current afterwards; an empty list yields an empty result.
        dialog.PickList()->SetCurSel(i);
        rows.push_back(Text(dialog.PickList()->GetCurText()));
    }
    return rows;
}

} // namespace sqlnavigationtest
