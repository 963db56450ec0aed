// The job file's match table in the file: written by every save, read back by the open, and
// made afresh from the individual images when the file brings none.
#include "jobfilematchfixture.h"

#include "foundation/archive/archivememory.h"
#include "foundation/failureof.h"

#include <functional>
#include <set>
#include <string>

namespace {

// Checks how the match table travels through the job file by saving, closing, editing the raw
// streams where needed and opening again. A file without the table opens with fresh unmatched
// entries, a complete one gives back its stored fields and the lock, and one with a spoiled
// version word does not open. The job has to be closed before its streams are read or rewritten,
// and the byte offsets used here follow the order in which the table is written.
const QString kTable = QStringLiteral("@Details/@Match/@Table");

// The prefix selects streams by path: "@Details/@Match/" takes the match storage alone,
// "@Details/" everything beneath the details, the match storage included.
struct MissingMatches {
    const char* name;
    // What of the file is taken away.
    const char* prefix;
};

class JobFileMissingMatches : public JobFileMatches, public ::testing::WithParamInterface<MissingMatches> {};

TEST_P(JobFileMissingMatches, OpensWithOneUnmatchedEntryPerIndividualImage)
{
    InsertIndividualImages(3);
    // The group image must get no entry, so four images lead to three entries.
    Insert(kGroupImages);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    FileStreams streams = ReadFileStreams(path);
    // Makes sure the save did write the table; otherwise the removal below would prove nothing.
    ASSERT_TRUE(streams.count(kTable));
    const QString prefix = QString::fromLatin1(GetParam().prefix);
    std::erase_if(streams, [&](const auto& entry) { return entry.first.startsWith(prefix); });
    WriteFileStreams(path, streams);

    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // Building the missing entries during the open does not count as a change by the user.
    EXPECT_FALSE(backEnd.IsModified());
    const std::vector<MatchRecord> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    std::vector<std::int32_t> numbers;
    // A set drops duplicates, so its size of 3 at the end proves that the generated ids differ.
    std::set<QString> ids;
    for (const MatchRecord& entry : entries) {
        numbers.push_back(entry.ImageNumber);
        ids.insert(entry.MatchID);
        EXPECT_EQ(entry.MatchID.size(), 22);
        EXPECT_EQ(entry.Kind, MatchRecord::kUnmatched);
        EXPECT_TRUE(entry.ObjectID.isEmpty());
        EXPECT_EQ(entry.Flags, 0u);
        EXPECT_TRUE(entry.Poses.isEmpty());
    }
    EXPECT_EQ(numbers, Numbers(kIndividualImages));
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(backEnd.GetMatchTable().IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Files, JobFileMissingMatches,
                         ::testing::Values(MissingMatches{"WithoutMatchStorage", "@Details/@Match/"},
                                           MissingMatches{"WithoutDetails", "@Details/"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileMatches, EveryStoredFieldAndTheLockComeBackAfterReopening)
{
    // Two images exist, yet one stored entry carries number 7: a number without an image has to
    // survive the round trip as well. The other entries cover each kind used here, number 0, both
    // flags, poses, and a text carried by a subject match.
    InsertIndividualImages(2);
    MatchRecord text = Entry("t", 0, MatchRecord::kMiscellaneous);
    text.Text = QStringLiteral("Team photo");
    MatchRecord posed = Entry("p", 2, MatchRecord::kSubject, "s1", MatchRecord::IsPrimary | MatchRecord::IsLocked);
    posed.Poses = QStringLiteral("front\tside\t");
    posed.Text = QStringLiteral("carried");
    const std::vector<MatchRecord> stored{Entry("f", 1, MatchRecord::kFolder, "folder", MatchRecord::IsLocked),
                                          posed, text, Entry("m", 0, MatchRecord::kFamily, "family"),
                                          Entry("u", 7)};
    SetEntries(stored);
    backEnd.GetMatchTable().SetLocked(true);
    SaveAndReopen();

    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.GetMatchTable().IsLocked());
    const std::vector<MatchRecord> read = Entries();
    ASSERT_EQ(read.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_TRUE(SameStoredEntry(read[i], stored[i])) << "entry " << i;
}

TEST_F(JobFileMatches, TheTableStreamBeginsWithItsWordsTheLockAndTheCount)
{
    SetEntries({Entry("a", 1), Entry("b", 0, MatchRecord::kSubject, "s")});
    backEnd.GetMatchTable().SetLocked(true);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const QByteArray table = StreamOf(path, kTable);
    // Words and numbers are stored low byte first, so 0x0100 appears as 00 01. The nine bytes are
    // the stream's word, the table's word, the lock as 01 and the count 2 as four bytes.
    EXPECT_TRUE(table.startsWith(QByteArray::fromHex("0001" "0001" "01" "02000000"))) << table.toHex().toStdString();
}

// The bytes written before the word the case spoils.
std::uint32_t LengthOf(const std::function<void(Archive&)>& write)
{
    // Writes the leading part into a scratch archive and takes its length, so the offset follows
    // the real encoding of ids and numbers instead of a constant.
    ArchiveMemory archive;
    write(archive);
    return archive.GetLength();
}

// Stands for everything ahead of the first entry: two words, the lock byte and the 32-bit count, 2
// + 2 + 1 + 4 = 9 bytes.
void WriteHead(Archive& archive)
{
    archive.WriteWord(0x0100);
    archive.WriteWord(0x0100);
    archive.Write8(std::uint8_t{0});
    archive.Write32(std::uint32_t{1});
}

// The function writes what precedes the word to spoil; writing nothing gives offset 0, the
// stream's own word.
struct SpoiledWord {
    const char* name;
    std::function<void(Archive&)> before;
};

class JobFileSpoiledMatches : public JobFileMatches, public ::testing::WithParamInterface<SpoiledWord> {};

TEST_P(JobFileSpoiledMatches, AWordOfVersionTwoKeepsTheJobFromOpening)
{
    SetEntries({Entry("a", 1, MatchRecord::kSubject, "s")});
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    FileStreams streams = ReadFileStreams(path);
    QByteArray& table = streams[kTable];
    const int at = static_cast<int>(LengthOf(GetParam().before));
    // Guards the offset: if the layout changes, the test stops here instead of spoiling some other
    // bytes.
    ASSERT_EQ(table.mid(at, 2), QByteArray::fromHex("0001"));
    // 00 01 becomes 00 02, that is 0x0100 becomes 0x0200, which raises the high byte, the version.
    table.replace(at, 2, QByteArray::fromHex("0002"));
    WriteFileStreams(path, streams);

    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.OpenJob(path, 0); }), E_FILE_INVALID);
    EXPECT_FALSE(backEnd.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Words, JobFileSpoiledMatches,
    ::testing::Values(SpoiledWord{"StreamWord", [](Archive&) {}},
                      SpoiledWord{"TableWord", [](Archive& archive) { archive.WriteWord(0x0100); }},
                      SpoiledWord{"EntryWord", [](Archive& archive) {
                                      WriteHead(archive);
                                  }},
                      SpoiledWord{"TargetWord",
                                  [](Archive& archive) {
                                      WriteHead(archive);
                                      // Inside an entry its own word, the id and the image number
                                      // come before the target's word. The id must be as long as
                                      // the one saved by the test, or the offset would miss.
                                      archive.WriteWord(0x0100);
                                      CObjectID::Write(archive, CObjectID(QStringLiteral("a")));
                                      archive.Write32(std::int32_t{1});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
