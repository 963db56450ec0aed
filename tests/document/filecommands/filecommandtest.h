#pragma once

#include "document/backendkinds.h"
#include "document/filecommandhost.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "platform/registry/temporarysettings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sql {
class MySql;
}
namespace sqltest {
class TestDatabase;
}

namespace filecommandtest {

// The command ids of the file commands, as the menus give them.
constexpr unsigned int kNew = 57600;
constexpr unsigned int kOpen = 57601;
constexpr unsigned int kClose = 57602;
constexpr unsigned int kSave = 57603;
constexpr unsigned int kSaveAs = 57604;
constexpr unsigned int kCloseCompact = 32821;
constexpr unsigned int kNewQzh = 32837;
constexpr unsigned int kOpenQzh = 32838;
constexpr unsigned int kNewSql = 32839;
constexpr unsigned int kOpenSql = 32840;
constexpr unsigned int kDelete = 32845;

// The file's bytes; empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// The application around the document as the commands see it: a main window, the caption
// suffixes set, and a recent-file list with the most recent first.
class RecordingHost : public FileCommandHost {
public:
    QWidget* GetMainWindow() override { return &window; }
    void SetCaptionSuffix(const QString& jobFileName) override { captions.push_back(jobFileName); }
    void AddToRecentFileList(const QString& path) override;
    void RemoveFromRecentFileList(const QString& path) override;

    QWidget window;
    std::vector<QString> captions;
    QStringList recent;
};

// A fresh settings folder and job-file folder, the real job-file back end, a document of
// that kind on a recording host, and every dialog and box answered by the test: each file
// dialog takes the next queued path (none queued: cancelled), each message box the next
// queued button (none queued: No). What was shown is recorded.
class FileCommandTest : public ::testing::Test {
protected:
    FileCommandTest();
    ~FileCommandTest() override;

    QString JobPath(const QString& name) const { return m_jobs.filePath(name); }
    // A job file with nothing in it, made and closed by a document of its own.
    QString MakeJobFile(const QString& name);
    // Runs the command through the document as the frame does.
    void Run(unsigned int commandId) { ASSERT_TRUE(document->OnFileCommand(commandId)); }
    // The caption suffixes set since the last look.
    std::vector<QString> TakeCaptions();

    TemporarySettingsFolder m_settings;
    QTemporaryDir m_jobs;
    RecordingHost host;
    // The job-file back end made last for the document (kept as kind 2 during the test).
    CTheDocumentQZH* jobFile = nullptr;
    std::unique_ptr<BackEndRegistration> m_jobFileKind;
    std::unique_ptr<CTheDocument> document;

    std::deque<QString> dialogAnswers;
    QStringList dialogTitles;
    std::deque<QMessageBox::StandardButton> messageAnswers;
    QStringList messages;
    QStringList errors;
};

// The same on a fresh job database of the test server, which the application's shared
// connection is connected to, with the real SQL back end as kind 1; skipped without a test
// server. The SQL job chooser and the job-file exporter are unset at the end.
class SqlFileCommandTest : public FileCommandTest {
protected:
    SqlFileCommandTest();
    ~SqlFileCommandTest() override;
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on a connection of the test's own.
    void Execute(const std::string& statement);
    // The statement's one value.
    std::int64_t Count(const std::string& statement);

private:
    std::unique_ptr<sqltest::TestDatabase> m_database;
    std::unique_ptr<sql::MySql> m_connection;
    struct SqlKind;
    std::unique_ptr<SqlKind> m_sqlKind;
};

} // namespace filecommandtest
