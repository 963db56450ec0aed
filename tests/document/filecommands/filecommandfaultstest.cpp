#include "filecommandtest.h"

#include "document/filecommands/filecommandtexts.h"
#include "document/jobpaths.h"
#include "foundation/myexception.h"
#include "shell/busyapp.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProgressDialog>

#include <memory>
#include <string>

namespace filecommandtest {
namespace {

constexpr unsigned int kClose = 57602;
constexpr unsigned int kCloseCompact = 32821;
constexpr unsigned int kNewQzh = 32837;
constexpr unsigned int kOpenQzh = 32838;

// The real job file whose close can be refused, as one whose save failed is, and whose compact
// notes the busy indicator's text and can be cancelled by the user halfway.
class FaultyJobFile final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;

    bool CloseJob() override { return !refuseClose && CTheDocumentQZH::CloseJob(); }
    bool Compact() override
    {
        QProgressDialog* busy = BusyDialog();
        busyText = busy ? busy->labelText() : QString();
        if (busy && cancelCompact) {
            busy->cancel();
            if (busy->wasCanceled())
                throw CMyException(E_ABORT, "cancelled");
        }
        return CTheDocumentQZH::Compact();
    }

    bool refuseClose = false;
    bool cancelCompact = false;
    QString busyText;
};

class FileCommandFaults : public FileCommandTest {
protected:
    void SetUp() override
    {
        path = MakeJobFile(QStringLiteral("Spring.qzh"));
        other = MakeJobFile(QStringLiteral("Autumn.qzh"));
        m_faulty = std::make_unique<BackEndRegistration>(
            kJobFileBackEnd, typeid(FaultyJobFile), [this](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
                auto made = std::make_shared<FaultyJobFile>(owner);
                faulty = made.get();
                return made;
            });
        faultyDocument = std::make_unique<CTheDocument>(kJobFileBackEnd);
        faultyDocument->SetFileCommandHost(&host);
        ASSERT_TRUE(faultyDocument->OpenJob(path, kOpenTemplatesFromJob));
    }
    void TearDown() override
    {
        faultyDocument.reset();
        m_faulty.reset();
    }

    QString path;
    QString other;
    FaultyJobFile* faulty = nullptr;
    std::unique_ptr<CTheDocument> faultyDocument;

private:
    std::unique_ptr<BackEndRegistration> m_faulty;
};

struct RefusedCloseCase {
    const char* name;
    unsigned int command;
};

void PrintTo(const RefusedCloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedClose : public FileCommandFaults, public ::testing::WithParamInterface<RefusedCloseCase> {};

TEST_P(RefusedClose, StopsTheCommandAndSaysSo)
{
    faulty->refuseClose = true;
    dialogAnswers = {other};

    ASSERT_TRUE(faultyDocument->OnFileCommand(GetParam().command));

    EXPECT_EQ(messages, QStringList{JobNotClosedText()});
    EXPECT_TRUE(faultyDocument->IsOpen());
    EXPECT_EQ(faultyDocument->GetPathName(), path) << "the unsaved job is not given up";
    EXPECT_TRUE(TakeCaptions().empty());
    EXPECT_TRUE(host.recent.isEmpty());
    faulty->refuseClose = false;
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedClose,
                         ::testing::Values(RefusedCloseCase{"Close", kClose}, RefusedCloseCase{"NewQzh", kNewQzh},
                                           RefusedCloseCase{"OpenQzh", kOpenQzh},
                                           RefusedCloseCase{"CloseAndCompact", kCloseCompact}),
                         [](const ::testing::TestParamInfo<RefusedCloseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FileCommandFaults, CompactingShowsTheBusyIndicator)
{
    ASSERT_TRUE(faultyDocument->OnFileCommand(kCloseCompact));
    EXPECT_EQ(faulty->busyText, QStringLiteral("Compacting file ... please wait."));
    EXPECT_EQ(BusyDialog(), nullptr) << "the busy indicator ends with the command";
    EXPECT_FALSE(faultyDocument->IsOpen());
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QString()});
}

TEST_F(FileCommandFaults, TheUsersCancelEndsTheCommandSilentlyWithNothingWritten)
{
    faulty->cancelCompact = true;
    const auto modified = QFileInfo(path).lastModified();

    ASSERT_TRUE(faultyDocument->OnFileCommand(kCloseCompact));

    EXPECT_TRUE(errors.isEmpty()) << "a cancel is no error";
    EXPECT_TRUE(TakeCaptions().empty());
    EXPECT_TRUE(faultyDocument->IsOpen());
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".cmp")));
    EXPECT_EQ(BusyDialog(), nullptr);
}

} // namespace
} // namespace filecommandtest
