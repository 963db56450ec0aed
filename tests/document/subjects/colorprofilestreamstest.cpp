// Profile files found by name or path and read in pieces, and the document handing the colour
// operations to its back end.

#include "document/thedocument.h"

#include "colorprofilepieces.h"
#include "../testbackends.h"
#include "support/temporarydatafolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Lets a test put files into temporary data folders and see which bytes a profile name or path
// leads to.
class ColorFolders : public ::testing::Test {
protected:
    QString Put(const QString& relative, const QByteArray& bytes) { return folder.Put(relative, bytes); }

    // What StoreColorProfileFile hands over for the text; none when it never asks.
    std::optional<QByteArray> Stored(const QString& text, bool* result = nullptr)
    {
        // Stays without a value when the callback is never called, which differs from a callback
        // that was given an empty profile.
        std::optional<QByteArray> seen;
        const bool stored = StoreColorProfileFile(text, [&seen](ColorProfileStreamIn& source) {
            QByteArray bytes;
            // Pieces are appended in the order they arrive, so a profile read in several pieces is
            // still compared as a whole.
            CopyColorProfile(source,
                [&bytes](const char* data, std::uint32_t size) { bytes.append(data, static_cast<int>(size)); });
            seen = bytes;
            // The callback agrees each time, so a false result comes from the name or the file and
            // not from here.
            return true;
        });
        if (result)
            *result = stored;
        return seen;
    }

    TemporaryDataFolders folder;
};

TEST_F(ColorFolders, AFullPathIsReadAsItIs)
{
    const QString path = Put(QStringLiteral("elsewhere/studio.icc"), ProfileBytes(700));
    bool result = false;
    EXPECT_EQ(Stored(path, &result), ProfileBytes(700));
    EXPECT_TRUE(result);
}

TEST_F(ColorFolders, ABareNameIsTakenFromTheUsersFolderBeforeTheSystems)
{
    Put(QStringLiteral("system/color/icc/studio.icc"), "system");
    EXPECT_EQ(Stored(QStringLiteral("studio.icc")), QByteArray("system"));
    Put(QStringLiteral("user/color/icc/studio.icc"), "user");
    // The same name now leads to the other file, so the folders are searched again on each call
    // and the first find is not remembered.
    EXPECT_EQ(Stored(QStringLiteral("studio.icc")), QByteArray("user"));
}

struct RefusedCase {
    const char* name;
    const char* text;
};

// Joins the folder fixture with a parameter, so each text runs as a test of its own with fresh
// folders.
class RefusedProfileNames
    : public ColorFolders
    , public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedProfileNames, AreNeverOpened)
{
    Put(QStringLiteral("user/color/icc/studio.icc"), "inside");
    // This is where "../outside.icc" would lead from the icc folder. The file exists, so that case
    // is refused for its form and not because nothing is there.
    Put(QStringLiteral("user/color/outside.icc"), "outside");
    // Starts as true, so the false expected below must have been set by the call.
    bool result = true;
    EXPECT_EQ(Stored(QString::fromUtf8(GetParam().text), &result), std::nullopt);
    EXPECT_FALSE(result);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedProfileNames,
    ::testing::Values(RefusedCase{"ParentFolder", "../outside.icc"}, RefusedCase{"DotDot", ".."},
        RefusedCase{"Slash", "sub/studio.icc"}, RefusedCase{"Backslash", "sub\\studio.icc"},
        RefusedCase{"Empty", ""}, RefusedCase{"Missing", "missing.icc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorProfileFileSource, ReadsNoMoreThanTheSizeItWasMadeWith)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("p.icc")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(ProfileBytes(10));
    file.seek(0);
    // Made while the file holds 10 bytes. The file then grows to 15, yet reads of up to 8 bytes
    // give 8, 2 and 0, and the end is reported as a successful read of nothing.
    ColorProfileFileSource source(file);
    file.seek(10);
    file.write("later");
    // The write left the position of the shared file at 15, so it is put back to the first byte
    // before reading.
    file.seek(0);
    std::vector<char> buffer(8);
    std::uint32_t read = 0;
    ASSERT_TRUE(source.Read(buffer.data(), 8, read));
    EXPECT_EQ(read, 8u);
    ASSERT_TRUE(source.Read(buffer.data(), 8, read));
    EXPECT_EQ(read, 2u);
    ASSERT_TRUE(source.Read(buffer.data(), 8, read));
    EXPECT_EQ(read, 0u);
}

// A profile size with the piece sizes expected for it, in order.
struct PiecesCase {
    const char* name;
    int size;
    std::vector<std::uint32_t> pieces;
};

class ProfilePieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(ProfilePieces, AreAtMostAQuarterMebibyte)
{
    RecordingProfileSink sink;
    EXPECT_TRUE(HandColorProfileOut(ProfileBytes(GetParam().size), sink));
    EXPECT_EQ(sink.pieces, GetParam().pieces);
    EXPECT_EQ(sink.bytes, ProfileBytes(GetParam().size));
}

// A piece holds at most 0x40000 = 262144 bytes, and the last one takes the rest: 600000 - 2 *
// 262144 = 75712. An empty profile succeeds without any piece being written.
INSTANTIATE_TEST_SUITE_P(Sizes, ProfilePieces,
    ::testing::Values(PiecesCase{"Empty", 0, {}}, PiecesCase{"OneChunk", 0x40000, {0x40000}},
        PiecesCase{"OneByteMore", 0x40001, {0x40000, 1}},
        PiecesCase{"SixHundredThousand", 600000, {262144, 262144, 75712}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares its name with the parameterised suite without a clash, because GoogleTest registers that
// one with the prefix "Sizes/".
TEST(ProfilePieces, StopWhenTheSinkSaysSo)
{
    RecordingProfileSink sink;
    sink.stopAfter = 1;
    // These bytes would need three pieces. The sink accepts the first but answers false, so
    // nothing more is sent and the whole call reports false.
    EXPECT_FALSE(HandColorProfileOut(ProfileBytes(600000), sink));
    EXPECT_EQ(sink.pieces.size(), 1u);
}

// A back end that keeps the last profile it was given.
class ProfileBackEnd : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;
    using CTheDocumentImpl::SetColorProfile;
    // The using line above keeps the base class's other overloads of this name visible, which this
    // override would otherwise hide.
    bool SetColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet) override
    {
        // Cleared first, because the pieces are appended and a second profile would otherwise
        // follow the first.
        profile.clear();
        set = imageSet;
        const auto keep = [this](const char* data, std::uint32_t size) {
            profile.append(data, static_cast<int>(size));
        };
        return CopyColorProfile(source, keep) > 0;
    }

    QByteArray profile;
    std::int32_t set = 0;
};

TEST_F(ColorFolders, TheDocumentHandsAProfileFileToTheBackEndAsASource)
{
    CTheDocument document{0};
    auto backEnd = std::make_shared<ProfileBackEnd>(&document);
    document.SetImpl(backEnd);
    // One byte more than the 0x40000 piece size, so a copy that ended after one such piece would
    // lose the last byte and fail the comparison.
    Put(QStringLiteral("user/color/icc/studio.icc"), ProfileBytes(0x40001));

    EXPECT_TRUE(document.SetImageColorProfileFile(QStringLiteral("studio.icc"), -1));
    EXPECT_EQ(backEnd->profile, ProfileBytes(0x40001));
    EXPECT_EQ(backEnd->set, -1);
    EXPECT_FALSE(document.SetImageColorProfileFile(QStringLiteral("none.icc"), -1));
}

TEST(DocumentColorSettings, WithoutABackEndThereIsNothingToReadOrStore)
{
    // SetImpl is not called, so the answers below come from the document alone: 0 for the colour
    // space and false for the rest.
    CTheDocument document{0};
    RecordingProfileSink sink;
    // The source has ten readable bytes, so a refusal to store them is not due to an empty
    // profile.
    BytesProfileSource source(ProfileBytes(10));
    EXPECT_EQ(document.GetImageColorSpace(-2), 0);
    EXPECT_FALSE(document.SetImageColorSpace(1, -2));
    EXPECT_FALSE(document.ReadImageColorProfile(sink, -2));
    EXPECT_FALSE(document.SetImageColorProfile(source, -2));
    EXPECT_TRUE(sink.pieces.empty());
}

} // namespace
