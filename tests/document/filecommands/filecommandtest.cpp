#include "filecommandtest.h"

#include "document/documentsettings.h"
#include "document/jobfile/jobfilebackend.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/jobfile/jobfilemessages.h"
#include "document/jobfile/jobfilesettings.h"
#include "foundation/errorbox.h"

#include <QDir>

#include <utility>

namespace filecommandtest {

void RecordingHost::AddToRecentFileList(const QString& path)
{
    recent.removeAll(path);
    recent.prepend(path);
}

FileCommandTest::FileCommandTest()
{
    GetDocumentSettings() = DocumentSettings{};
    GetJobFileSettings() = JobFileSettings{};
    GetJobFileSettings().FilesPath = m_jobs.path();
    RegisterJobFileBackEnd();
    SetFileDialogPresenter([this](QFileDialog& dialog) -> std::optional<QStringList> {
        dialogTitles.append(dialog.windowTitle());
        if (dialogAnswers.empty())
            return std::nullopt;
        const QString path = dialogAnswers.front();
        dialogAnswers.pop_front();
        return QStringList{path};
    });
    SetJobFileMessagePresenter([this](const QString& text, QMessageBox::Icon, QMessageBox::StandardButtons) {
        messages.append(text);
        if (messageAnswers.empty())
            return QMessageBox::No;
        const QMessageBox::StandardButton answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    });
    SetErrorBoxPresenter([this](const QString&, const QString& text) { errors.append(text); });
    // The real back end under a class of the test's own, so that the test reaches it.
    class TestJobFile final : public CTheDocumentQZH {
    public:
        using CTheDocumentQZH::CTheDocumentQZH;
    };
    m_jobFileKind = std::make_unique<BackEndRegistration>(
        kJobFileBackEnd, typeid(TestJobFile), [this](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
            auto made = std::make_shared<TestJobFile>(owner);
            jobFile = made.get();
            return made;
        });
    document = std::make_unique<CTheDocument>(kJobFileBackEnd);
    document->SetFileCommandHost(&host);
}

FileCommandTest::~FileCommandTest()
{
    document.reset();
    m_jobFileKind.reset();
    SetErrorBoxPresenter(nullptr);
    SetJobFileMessagePresenter(nullptr);
    SetFileDialogPresenter(nullptr);
    GetJobFileSettings() = JobFileSettings{};
    QDir::setCurrent(QDir::tempPath());
}

QString FileCommandTest::MakeJobFile(const QString& name)
{
    const QString path = JobPath(name);
    CTheDocumentQZH* const kept = jobFile;
    {
        CTheDocument maker(kJobFileBackEnd);
        EXPECT_TRUE(maker.NewJob(path, 0, NewJobParameters(), true));
        EXPECT_TRUE(jobFile->Save());
        EXPECT_TRUE(maker.CloseJob());
    }
    jobFile = kept;
    return path;
}

std::vector<QString> FileCommandTest::TakeCaptions()
{
    return std::exchange(host.captions, {});
}

} // namespace filecommandtest
