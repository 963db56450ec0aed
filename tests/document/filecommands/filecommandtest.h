#pragma once

#include "document/backendkinds.h"
#include "document/filecommandhost.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "platform/registry/temporarysettings.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace filecommandtest {

// The application around the document as the commands see it: a main window, the caption
// suffixes set, and a recent-file list with the most recent first.
class RecordingHost : public FileCommandHost {
public:
    QWidget* GetMainWindow() override { return &window; }
    void SetCaptionSuffix(const QString& jobFileName) override { captions.push_back(jobFileName); }
    void AddToRecentFileList(const QString& path) override;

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

} // namespace filecommandtest
