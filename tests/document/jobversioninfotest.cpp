/*
 * Checks the record in a job file that tells which program build, user and computer wrote it and
 * when. A stored record is built byte by byte, independently of the class, and serves as the model
 * for reading, writing back, clearing and refusing. Altered or shortened copies of it show what
 * the reader accepts: another version is refused at once, and a record may be short only in its
 * closing digest. A record filled from the running program is compared with the build, the names
 * and the clock, then taken through a write and a read.
 */
#include "document/jobversioninfo.h"

#include "document/programbuild.h"
#include "foundation/archive/archivememory.h"
#include "foundation/text/usernames.h"
#include "oleauto/date.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An archive without a buffer gives an empty vector, so no range is formed from a null pointer.
Bytes Contents(const ArchiveMemory& archive)
{
    const std::uint8_t* data = archive.GetBuffer();
    return data ? Bytes(data, data + archive.GetLength()) : Bytes();
}

// Texts are stored as one length byte and the characters, with no closing zero. The cast limits
// this helper to 255 bytes; a text of 256 would get the length 0.
void Append(Bytes& bytes, const std::string& text)
{
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Copies the value as it lies in memory, so the date in the model record has the byte order of the
// machine that runs the test.
void AppendRaw(Bytes& bytes, const void* data, std::size_t size)
{
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

// A record as the job file stores it: application "Brevanto", build "4.0.0", reserved
// 0x12345678, user "anna", computer "STUDIO-2", written 2023-03-15 12:00, digest 0..15.
const double kWrittenAt = 45000.5;

// Put together without CJobVersionInfo::Write, so that a mistake made alike in writing and reading
// cannot go unnoticed.
Bytes StoredRecord()
{
    // The schema word 0x0100, low byte first; the version is the second byte.
    Bytes bytes = {0x00, 0x01};
    Append(bytes, "Brevanto");
    Append(bytes, "4.0.0");
    bytes.insert(bytes.end(), {0x78, 0x56, 0x34, 0x12});
    Append(bytes, "anna");
    Append(bytes, "STUDIO-2");
    AppendRaw(bytes, &kWrittenAt, sizeof kWrittenAt);
    for (std::uint8_t i = 0; i < 16; ++i)
        bytes.push_back(i);
    return bytes;
}

void Read(CJobVersionInfo& record, const Bytes& bytes)
{
    ArchiveMemory archive(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    record.Read(archive);
}

// Also serves to compare two records whole, since the bytes cover every stored field.
Bytes Written(const CJobVersionInfo& record)
{
    ArchiveMemory archive;
    record.Write(archive);
    return Contents(archive);
}

TEST(JobVersionInfo, ReadsAndWritesTheStoredRecordByteForByte)
{
    CJobVersionInfo record;
    Read(record, StoredRecord());
    EXPECT_FALSE(record.IsEmpty());
    EXPECT_EQ(record.GetApplicationName(), QStringLiteral("Brevanto"));
    EXPECT_EQ(record.GetBuildText(), QStringLiteral("4.0.0"));
    EXPECT_EQ(record.GetReserved(), 0x12345678u);
    EXPECT_EQ(record.GetUserName(), QStringLiteral("anna"));
    EXPECT_EQ(record.GetComputerName(), QStringLiteral("STUDIO-2"));
    EXPECT_EQ(record.GetWrittenAt(), kWrittenAt);
    const CJobVersionInfo::Digest digest = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(record.GetBuildDigest(), digest);
    // The reserved value has to be carried along unchanged for this to hold, although nothing here
    // gives it a meaning.
    EXPECT_EQ(Written(record), StoredRecord());
}

TEST(JobVersionInfo, FillRecordsThisBuildAndReadsBack)
{
    // The record holds local time without a zone. The local date and time are therefore relabelled
    // as UTC before the conversion, so that no zone offset enters the number.
    const auto now = [] {
        const QDateTime local = QDateTime::currentDateTime();
        DATE date = 0.0;
        EXPECT_TRUE(oleauto::DateFromQDateTime(QDateTime(local.date(), local.time(), Qt::UTC), &date));
        return date;
    };
    // Dates count in days, so a second is 1/86400. The margin allows for a written time that is
    // rounded to the second and so falls just before the first clock reading.
    const double oneSecond = 1.0 / 86400.0;
    const DATE before = now();
    CJobVersionInfo filled;
    filled.Fill();
    const DATE after = now();

    const ProgramBuild& build = GetProgramBuild();
    // A private build names itself by computer, user and date, joined with commas; another build
    // gives its product version.
    const QString buildText = build.PrivateBuild
        ? build.BuildComputer + u',' + build.BuildUser + u',' + build.BuildDate
        : build.ProductVersion;
    EXPECT_FALSE(filled.IsEmpty());
    EXPECT_EQ(filled.GetApplicationName(), QStringLiteral("Brevanto"));
    EXPECT_EQ(filled.GetBuildText(), buildText);
    EXPECT_FALSE(buildText.isEmpty());
    EXPECT_EQ(filled.GetBuildDigest(), GetProgramBuildDigest());
    EXPECT_EQ(filled.GetUserName(), GetUserNameString());
    EXPECT_EQ(filled.GetComputerName(), GetComputerNameString());
    EXPECT_GE(filled.GetWrittenAt(), before - oneSecond);
    EXPECT_LE(filled.GetWrittenAt(), after + oneSecond);

    CJobVersionInfo read;
    const Bytes bytes = Written(filled);
    Read(read, bytes);
    EXPECT_FALSE(read.IsEmpty());
    EXPECT_EQ(read.GetApplicationName(), filled.GetApplicationName());
    EXPECT_EQ(read.GetBuildText(), filled.GetBuildText());
    EXPECT_EQ(read.GetReserved(), filled.GetReserved());
    EXPECT_EQ(read.GetUserName(), filled.GetUserName());
    EXPECT_EQ(read.GetComputerName(), filled.GetComputerName());
    EXPECT_EQ(read.GetWrittenAt(), filled.GetWrittenAt());
    EXPECT_EQ(read.GetBuildDigest(), filled.GetBuildDigest());
    EXPECT_EQ(Written(read), bytes);
}

TEST(JobVersionInfo, ClearEmptiesTheRecord)
{
    CJobVersionInfo record;
    Read(record, StoredRecord());
    record.Clear();
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_TRUE(record.GetApplicationName().isEmpty());
    EXPECT_TRUE(record.GetComputerName().isEmpty());
    EXPECT_EQ(record.GetReserved(), 0u);
    EXPECT_EQ(record.GetWrittenAt(), 0.0);
    EXPECT_EQ(record.GetBuildDigest(), CJobVersionInfo::Digest{});
}

TEST(JobVersionInfo, RefusesAnotherVersionBeforeReadingOn)
{
    Bytes bytes = StoredRecord();
    bytes[1] = 0x02;
    ArchiveMemory archive(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CJobVersionInfo record;
    EXPECT_THROW(record.Read(archive), Archive::BadSchema);
    // Only the two bytes of the schema word have been read, so the fields of an unknown layout are
    // never interpreted.
    EXPECT_EQ(archive.Seek(0, Archive::Current), 2u);
    EXPECT_TRUE(record.IsEmpty());
}

// Records cut off after a number of bytes.
struct CutCase {
    // The number of bytes kept, and whether reading them must fail with EndOfFile.
    const char* name;
    std::size_t length;
    bool endOfFile;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class JobVersionInfoCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(JobVersionInfoCut, IsRefusedUnlessOnlyTheDigestIsShort)
{
    Bytes bytes = StoredRecord();
    bytes.resize(GetParam().length);
    CJobVersionInfo record;
    // The record starts out filled so that a failed read can be seen to leave it alone: the fields
    // read before the end was met must not replace the old ones.
    record.Fill();
    const Bytes before = Written(record);
    if (GetParam().endOfFile) {
        EXPECT_THROW(Read(record, bytes), Archive::EndOfFile);
        EXPECT_EQ(Written(record), before);
        return;
    }
    Read(record, bytes);
    EXPECT_EQ(record.GetComputerName(), QStringLiteral("STUDIO-2"));
    // Missing digest bytes must come out as zero, not keep those of the build that Fill put there.
    CJobVersionInfo::Digest digest{};
    // The number of digest bytes present: 43 + 16 - 59 is 0, and 50 + 16 - 59 is 7, which leaves
    // nine zeros. The sum is unsigned and would wrap below 43, but those lengths have returned
    // above.
    for (std::uint8_t i = 0; i < GetParam().length + 16 - StoredRecord().size(); ++i)
        digest[i] = i;
    EXPECT_EQ(record.GetBuildDigest(), digest);
}

// The stored record: schema 2 bytes, application 9, build 6, reserved 4 (ends at 21),
// user 5, computer 9 (ends at 35), date 8 (ends at 43), digest 16 (ends at 59).
INSTANTIATE_TEST_SUITE_P(Lengths, JobVersionInfoCut,
                         ::testing::Values(CutCase{"InTheApplicationName", 5, true},
                                           CutCase{"InTheReservedValue", 19, true},
                                           CutCase{"InTheComputerName", 30, true},
                                           CutCase{"InTheDate", 40, true},
                                           CutCase{"BeforeTheDigest", 43, false},
                                           CutCase{"InTheDigest", 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
