// A create over an existing file, killed at any change of the file system on the way to its
// first commit, leaves the old file whole or the complete new one, never a file that fails
// to open. The program takes over the calls that change files (support/killpoints).
#include "storagetestsupport.h"

#include "support/killpoints.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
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
        return CountInChild([&] {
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
            return ok ? changes : -2;
        });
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

    // Two hundred runs in all.
    ExpectOldOrNewAfterEachKill(
        path_, changes, 200, 20241219, [&] { PutOldFileBack(); },
        [&](int killAt, double part) { return ReplaceInChild(killAt, part); }, OldContent(), NewContent());
    // What the kills left behind are hidden temporary files; the next create still works.
    PutOldFileBack();
    EXPECT_GT(ReplaceInChild(-1, 0), 3);
    EXPECT_TRUE(ReadTree(OpenDocfile(path_, kOpenReadOnly).Get()) == NewContent());
}

INSTANTIATE_TEST_SUITE_P(Modes, KilledReplacement, ::testing::ValuesIn(kReplacings),
                         [](const ::testing::TestParamInfo<Replacing>& info) { return std::string(info.param.name); });

} // namespace
} // namespace storagetest
