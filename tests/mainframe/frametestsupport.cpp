#include "frametestsupport.h"

#include "mainframe/tavikqtapplication.h"
#include "mainframe/windowstate.h"
#include "shell/splashwnd.h"

#include "document/jobfile/jobfilebackend.h"
#include "document/settings/settingsrecords.h"
#include "registry/profile.h"

#include <memory>

namespace {

// The program's Qt application for every test of the program.
class TavikQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_application = std::make_unique<CTavikQtApplication>(m_arguments.argc(), m_arguments.argv()); }
    void TearDown() override { m_application.reset(); }

private:
    ProgramArguments m_arguments;
    std::unique_ptr<CTavikQtApplication> m_application;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TavikQtApplicationEnvironment);

} // namespace

void ResetProgramSettings()
{
    ResetSettingsRecords();
    GetWindowState() = WindowState{};
}

ProgramArguments::ProgramArguments(const QStringList& arguments)
{
    m_strings.emplace_back("brevanto");
    for (const QString& argument : arguments)
        m_strings.push_back(argument.toStdString());
    for (std::string& text : m_strings)
        m_pointers.push_back(text.data());
    m_pointers.push_back(nullptr);
    m_argc = static_cast<int>(m_strings.size());
}

FrameTest::FrameTest()
{
    // The start-up splash goes as soon as the start-up waits for it.
    CSplashWnd::SetCloseDelay(0);
    ResetProgramSettings();
    RegisterJobFileBackEnd();
    // New untitled jobs go to the test's own folder.
    WriteProfileString(QStringLiteral("Settings"), QStringLiteral("FilesPath"), m_jobs.path());
    m_previousPresenter = SetMessagePresenter([this](const UserMessage& message) {
        m_messages.append(message.text);
        // The back end's questions are answered No; a plain box has only its OK.
        return (message.buttons & QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
}

FrameTest::~FrameTest()
{
    SetMessagePresenter(m_previousPresenter);
    ResetProgramSettings();
}
