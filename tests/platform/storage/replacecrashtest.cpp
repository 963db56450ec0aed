// A create over an existing file, killed at any change of the file system on the way to its
// first commit, leaves the old file whole or the complete new one, never a file that fails
// to open. The program takes over the calls that change files (support/killpoints).
#include "storagetestsupport.h"

#include "support/killpoints.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storagetest {
namespace {

Tree OldContent()
{
    Tree tree;
    tree.storages = {u"@Images-Individual", u"@Details"};
    tree.streams[u"@Header"] = Pattern(60, 1);
    tree.streams[u"@Images-Individual/Draft"] = Pattern(200000, 2);
    tree.streams[u"@Details/Fields"] = Pattern(7000, 3);
    return tree;
}

Tree NewContent()
{
    Tree tree;
    tree.storages = {u"@Orders"};
    tree.streams[u"@Header"] = Pattern(64, 11);
    tree.streams[u"@Orders/List"] = Pattern(90000, 12);
    tree.streams[u"@Orders/Small"] = Pattern(300, 13);
    return tree;
}

// How the new file gets its content.
struct Replacing {
    const char* name;
    DWORD mode;
    bool copied; // from another storage (the job file's Save As), else written element by element
};

const Replacing kReplacings[] = {
    {"TransactedCreate", kCreateTransacted, false},
    {"DirectCreate", kCreateDirect, false},
    {"DirectSaveAs", kCreateDirect, true},
};

class KilledReplacement : public ::testing::TestWithParam<Replacing> {
protected:
    void SetUp() override
    {
        path_ = temp_.path("job.qzh");
        source_ = temp_.path("source.qzh");
        WriteTree(CreateDocfile(path_, kCreateDirect).Get(), OldContent());
        ASSERT_TRUE(QFile::setPermissions(FromU16(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ReadGroup));
        WriteTree(CreateDocfile(source_, kCreateDirect).Get(), NewContent());
        old_ = FileBytes(path_);
    }

    // The create, its content and the first commit, then the release, in a child process
    // that dies at the chosen change (none: -1). The changes the run made when it was not
    // killed, -1 when it was, -2 when it failed.
    int ReplaceInChild(int killAt, double writtenPart)
    {
        const Replacing& c = GetParam();
        int channel[2];
        if (::pipe(channel) != 0)
            return -2;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            ComPtr<IStorage> source = c.copied ? OpenDocfile(source_, kOpenReadOnly) : ComPtr<IStorage>();
            killpoints::Arm(killAt, writtenPart);
            bool ok = false;
            {
                ComPtr<IStorage> root;
                if (StgCreateDocfile(path_.c_str(), c.mode, root.ReleaseAndGetAddressOf()) == S_OK) {
                    if (c.copied) {
                        ok = source->CopyTo(root.Get()) == S_OK;
                    } else {
                        WriteTree(root.Get(), NewContent());
                        ok = true;
                    }
                    ok = ok && root->Commit(STGC_DEFAULT) == S_OK;
                }
            }
            const int changes = killpoints::Disarm();
            const int result = ok ? changes : -2;
            ::_exit(::write(channel[1], &result, sizeof result) == sizeof result ? 0 : 1);
        }
        ::close(channel[1]);
        int changes = -2;
        if (::read(channel[0], &changes, sizeof changes) != sizeof changes)
            changes = -2;
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status))
            return WTERMSIG(status) == SIGKILL ? -1 : -2;
        return changes;
    }

    void PutOldFileBack()
    {
        QFile::remove(FromU16(path_));
        QFile file(FromU16(path_));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old_), old_.size());
        file.close();
        ASSERT_TRUE(QFile::setPermissions(FromU16(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ReadGroup));
    }

    TempFolder temp_;
    std::u16string path_;
    std::u16string source_;
    QByteArray old_;
};

TEST_P(KilledReplacement, LeavesTheOldFileOrTheCompleteNewOne)
{
    const int changes = ReplaceInChild(-1, 0);
    ASSERT_GT(changes, 3);
    EXPECT_TRUE(ReadTree(OpenDocfile(path_, kOpenReadOnly).Get()) == NewContent());
    // The new file answers to the old one's mode.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(FromU16(path_)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Every change is a kill point, once before it and once in the middle of it, then random
    // points up to two hundred runs in all.
    std::mt19937 random(20241219);
    std::vector<std::pair<int, double>> points;
    for (int i = 0; i < changes; ++i) {
        points.emplace_back(i, 0.0);
        points.emplace_back(i, std::uniform_real_distribution<double>(0.01, 0.99)(random));
    }
    while (points.size() < 200)
        points.emplace_back(std::uniform_int_distribution<int>(0, changes - 1)(random),
                            std::uniform_real_distribution<double>(0.0, 1.0)(random));
    int oldSeen = 0;
    int newSeen = 0;
    for (const auto& [killAt, part] : points) {
        PutOldFileBack();
        ASSERT_EQ(ReplaceInChild(killAt, part), -1) << "change " << killAt;
        ComPtr<IStorage> root;
        ASSERT_EQ(StgOpenStorage(path_.c_str(), kOpenReadOnly, root.ReleaseAndGetAddressOf()), S_OK)
            << "change " << killAt << ", part " << part;
        const Tree content = ReadTree(root.Get());
        if (content == OldContent())
            ++oldSeen;
        else if (content == NewContent())
            ++newSeen;
        else
            ADD_FAILURE() << "neither the old nor the new file after a kill at change " << killAt;
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
    // What the kills left behind are hidden temporary files; the next create still works.
    PutOldFileBack();
    EXPECT_GT(ReplaceInChild(-1, 0), 3);
    EXPECT_TRUE(ReadTree(OpenDocfile(path_, kOpenReadOnly).Get()) == NewContent());
}

INSTANTIATE_TEST_SUITE_P(Modes, KilledReplacement, ::testing::ValuesIn(kReplacings),
                         [](const ::testing::TestParamInfo<Replacing>& info) { return std::string(info.param.name); });

} // namespace
} // namespace storagetest
