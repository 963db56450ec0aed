#pragma once

#include "foundation/errors/messagepresenter.h"
#include "platform/registry/temporarysettings.h"
#include "support/temporarydatafolders.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

// Every test of the program runs with the program's Qt application (CTavikQtApplication);
// the application objects under test find it and leave it alone.

// Every process-wide settings record back to its built-in state.
void ResetProgramSettings();

// An argument vector as main receives it, the program's name first.
class ProgramArguments {
public:
    explicit ProgramArguments(const QStringList& arguments = {});
    int& argc() { return m_argc; }
    char** argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
    int m_argc = 0;
};

// A fresh settings folder and job-file folder, the real job-file back end, and the program's
// message boxes and error boxes caught instead of shown; the job-file back end's questions
// are answered No.
class FrameTest : public ::testing::Test {
protected:
    FrameTest();
    ~FrameTest() override;

    TemporarySettingsFolder m_settings;
    // The start writes the standard colour profile into the user's colour folder.
    TemporaryDataFolders m_dataFolders;
    QTemporaryDir m_jobs;
    QStringList m_messages; // message boxes and error boxes, in the order shown

private:
    MessagePresenter m_previousPresenter;
};
