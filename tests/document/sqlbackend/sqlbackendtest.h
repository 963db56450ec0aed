#pragma once

#include "document/backendkinds.h"
#include "document/filecommandhost.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/thedocument.h"
#include "foundation/events/eventbus.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace sqlbackendtest {

// The application object the idle-work timer needs; made once for the test program.
void EnsureApplication();

// A back end standing for one whose job is open, for the parts of the back end that work on
// the open job.
class OpenedSqlBackEnd : public CTheDocumentSQL {
public:
    using CTheDocumentSQL::CTheDocumentSQL;

    void OpenAs(std::int32_t jobId, const QString& name, std::int32_t seasonId = 0, std::int32_t workspaceId = 0,
        std::int32_t accountId = 0, std::int32_t offerId = 0);
};

// The windows' side as the main frame gives it: a main window that owns the dialogs and
// whose caption names the job, and a recent-file list, most recent first.
class MainWindowHost : public FileCommandHost {
public:
    QWidget* GetMainWindow() override;
    void SetCaptionSuffix(const QString& jobFileName) override;
    void AddToRecentFileList(const QString& path) override;
    void RemoveFromRecentFileList(const QString& path) override;

    QMainWindow window;
    QStringList recentFiles;
};

// The names of the events a source fires, in order, with the notes the test adds between
// them.
class EventLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    std::vector<std::string> entries;
};

// A fresh job database on the test server with the job database schema, a connection to it
// that back ends share, and the application's connected database set to it, so that the
// auxiliary store's MySQL tables are found beside it.
class SqlBackEndTest : public sqltest::JobDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::shared_ptr<sql::MySql>& Server() const { return m_server; }
    // A back end without a document.
    std::unique_ptr<OpenedSqlBackEnd> MakeBackEnd(SqlConnection::TickSource ticks = {});
    // A Jobs row; its JobID.
    std::int32_t AddJob(const std::string& name, const std::string& key, std::int32_t seasonId = 0);
    // A counter of the back ends' own session ("Com_stmt_execute": the statements they ran).
    std::int64_t SessionStatus(const std::string& name);

private:
    std::shared_ptr<sql::MySql> m_server;
};

// The same with a document whose back end of kind 1 is an OpenedSqlBackEnd on the test
// database, and a log of the document's events.
class SqlDocumentTest : public SqlBackEndTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CTheDocument& Document() { return *m_document; }
    OpenedSqlBackEnd& BackEnd() { return *m_backEnd; }
    EventLog log;

    // The back end the document is given, and its exact class; a test of a back end class of
    // its own overrides both.
    virtual std::shared_ptr<OpenedSqlBackEnd> MakeDocumentBackEnd(CTheDocument& document);
    virtual std::type_index DocumentBackEndType() const;

private:
    std::unique_ptr<BackEndRegistration> m_registration;
    std::unique_ptr<CTheDocument> m_document;
    OpenedSqlBackEnd* m_backEnd = nullptr;
};

} // namespace sqlbackendtest
