// The colour spaces and ICC profiles of a job file's image sets: the "@ICM" streams, the
// temporary files that hold a changed profile until the save, and an older file's root copy.

#include "jobfiletest.h"

#include "foundation/errors/myexception.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "../subjects/colorprofilepieces.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <string>
#include <vector>

namespace {

// Follows the colour setting of a job's two image sets from the call that changes it, through the
// temporary file that holds a new profile, into each set's own stream and back after a reload. A
// setting is one number: 0 stands for none, -2 for a profile whose bytes follow it, and the other
// values used here for a space without bytes. The fixture redirects temporary files to its own
// folder and counts the change signals, so tests can tell a refused or repeated setting from a
// real change. The last tests cover the default that new and opened jobs take from the global
// settings.
constexpr std::int32_t kIndividual = -2;
constexpr std::int32_t kGroup = -1;
const QString kSetIcm = QStringLiteral("@Images-Individual/@ICM");
const QString kGroupIcm = QStringLiteral("@Images-Group/@ICM");
const QString kRootIcm = QStringLiteral("@ICM");

// An "@ICM" stream's bytes: the space, then the profile.
QByteArray IcmBytes(std::int32_t colorSpace, const QByteArray& profile = QByteArray())
{
    // The number takes four bytes, low byte first: 5 becomes 05 00 00 00 and -2 becomes FE FF FF
    // FF. Profile bytes follow directly, with no length in between.
    QByteArray bytes(4, '\0');
    qToLittleEndian(colorSpace, bytes.data());
    return bytes + profile;
}

// The job file with its temporary profile files kept in a folder of the test's own.
class JobFileColorProfiles : public JobFileTest {
protected:
    JobFileColorProfiles()
    {
        m_tmp = qgetenv("TMPDIR");
        QDir().mkpath(temporary);
        // Set before the job is created, so that the back end's temporary files go to this folder
        // and other programs' files cannot disturb the counts.
        qputenv("TMPDIR", QFile::encodeName(temporary));
        EXPECT_TRUE(backEnd.NewJob(path, 0, {}, false));
        // Connected after the job is created, so signals from its creation are not counted and
        // each test starts at 0.
        QObject::connect(&backEnd, &CTheDocumentImpl::icmChanged, [this] { ++changes; });
    }
    // The environment is shared by the whole test process, so the value read in the constructor is
    // put back.
    ~JobFileColorProfiles() override { qputenv("TMPDIR", m_tmp); }

    QStringList TemporaryProfiles() const
    {
        return QDir(temporary).entryList({QStringLiteral("~vq*")}, QDir::Files);
    }

    void SaveAndReopen()
    {
        // A failed ASSERT leaves just this helper, not the test that called it. That is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(backEnd.Save());
        ASSERT_TRUE(backEnd.CloseJob());
        ASSERT_TRUE(backEnd.OpenJob(path, 0));
    }

    // The saved job's streams with the changes, written as the job file, and opened.
    void OpenRewritten(const FileStreams& changes, const QStringList& dropped = {})
    {
        ASSERT_TRUE(backEnd.Save());
        // The job has to be closed before its file is read and written from outside; the changed
        // streams are then seen by the new open.
        ASSERT_TRUE(backEnd.CloseJob());
        FileStreams streams = ReadFileStreams(path);
        for (const auto& [name, bytes] : changes)
            streams[name] = bytes;
        // Dropping comes after the changes, so a name given in both lists ends up missing from the
        // file.
        for (const QString& name : dropped)
            streams.erase(name);
        WriteFileStreams(path, streams);
        ASSERT_TRUE(backEnd.OpenJob(path, 0));
    }

    bool SetProfile(const QByteArray& bytes, std::int32_t imageSet)
    {
        BytesProfileSource source(bytes);
        return backEnd.SetColorProfile(source, imageSet);
    }

    QString path = PathOf(QStringLiteral("camp.qzh"));
    QString temporary = PathOf(QStringLiteral("tmp"));
    int changes = 0;

private:
    QByteArray m_tmp;
};

class RefusedJobFileColorSpaces
    : public JobFileColorProfiles
    , public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(RefusedJobFileColorSpaces, ChangeNothing)
{
    // 0 would mean no setting, and -2 promises profile bytes that this call does not carry, so
    // neither can be set this way.
    EXPECT_FALSE(backEnd.SetImageColorSpace(GetParam(), kIndividual));
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), 0);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Spaces, RefusedJobFileColorSpaces, ::testing::Values(0, -2),
    [](const auto& info) { return info.param == 0 ? std::string("Unset") : std::string("Profile"); });

TEST_F(JobFileColorProfiles, TheSpaceTheSetHasAlreadyChangesNothing)
{
    ASSERT_TRUE(backEnd.SetImageColorSpace(4, kGroup));
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(changes, 1);
    // The save and reopen clear the modified flag and make the next call compare with the value
    // read from the file.
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    ASSERT_EQ(backEnd.GetImageColorSpace(kGroup), 4);
    // Setting the same value again counts as success, yet it neither marks the job modified nor
    // sends a signal.
    EXPECT_TRUE(backEnd.SetImageColorSpace(4, kGroup));
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(changes, 1);
}

TEST_F(JobFileColorProfiles, ASpaceIsWrittenIntoItsSetAndSurvivesAReload)
{
    ASSERT_TRUE(backEnd.SetImageColorSpace(-1, kIndividual));
    ASSERT_TRUE(backEnd.SetImageColorSpace(7, kGroup));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), -1);
    EXPECT_EQ(backEnd.GetImageColorSpace(kGroup), 7);
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(StreamOf(path, kSetIcm), IcmBytes(-1));
    EXPECT_EQ(StreamOf(path, kGroupIcm), IcmBytes(7));
}

TEST_F(JobFileColorProfiles, AChangeThatWasNotSavedIsGoneAfterTheClose)
{
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.SetImageColorSpace(5, kGroup));
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The 5 was never saved, so the reopened job reports 0, the state of the last save.
    EXPECT_EQ(backEnd.GetImageColorSpace(kGroup), 0);
}

struct StoredIcmCase {
    const char* name;
    QByteArray stream;
    // The space the back end is expected to report, which can differ from the number in the
    // stream: -2 without any bytes behind it is reported as 0.
    std::int32_t colorSpace;
};

class StoredIcmStreams
    : public JobFileColorProfiles
    , public ::testing::WithParamInterface<StoredIcmCase> {};

TEST_P(StoredIcmStreams, ReadAsTheirSpace)
{
    ASSERT_NO_FATAL_FAILURE(OpenRewritten({{kSetIcm, GetParam().stream}}));
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), GetParam().colorSpace);
    RecordingProfileSink sink;
    // A profile is handed over exactly when the reported space is -2, which among these cases
    // holds only for the profile of one byte.
    EXPECT_EQ(backEnd.ReadImageColorProfile(sink, kIndividual), GetParam().colorSpace == -2);
}

// Covers the edges of the format. Two bytes are too few for the number and read as 0. One byte
// after -2 is already enough for a profile; its content is not examined. The length is passed for
// the short stream because its second byte is zero and would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(Streams, StoredIcmStreams,
    ::testing::Values(StoredIcmCase{"Space", IcmBytes(5), 5},
        StoredIcmCase{"ProfileWithoutBytes", IcmBytes(-2), 0},
        StoredIcmCase{"ProfileOfOneByte", IcmBytes(-2, "x"), -2},
        StoredIcmCase{"TooShort", QByteArray("\x05\x00", 2), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileColorProfiles, AnOlderRootSettingAnswersForTheIndividualImagesAndMovesIntoTheirSet)
{
    const QByteArray old = IcmBytes(-2, ProfileBytes(1000));
    // Builds the older layout: the setting lies in the root stream, and the individual images' own
    // stream is taken out.
    ASSERT_NO_FATAL_FAILURE(OpenRewritten({{kRootIcm, old}}, {kSetIcm}));
    // The root setting answers for the individual images alone; the group images still have none.
    EXPECT_EQ(backEnd.GetImageColorSpace(kGroup), 0);
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), -2);
    RecordingProfileSink sink;
    ASSERT_TRUE(backEnd.ReadImageColorProfile(sink, kIndividual));
    EXPECT_EQ(sink.bytes, ProfileBytes(1000));

    // The test changes no setting between the open and this save, and still the save moves the
    // stream: the root copy disappears and the set's stream holds the same bytes.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams streams = ReadFileStreams(path);
    EXPECT_EQ(streams.count(kRootIcm), 0u);
    ASSERT_EQ(streams.count(kSetIcm), 1u);
    EXPECT_EQ(streams.at(kSetIcm), old);
    EXPECT_EQ(streams.count(kGroupIcm), 0u);
    EXPECT_TRUE(TemporaryProfiles().isEmpty());
}

TEST_F(JobFileColorProfiles, AProfileIsHandedOverInPiecesBeforeAndAfterTheSave)
{
    ASSERT_TRUE(SetProfile(ProfileBytes(600000), kIndividual));
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(changes, 1);
    // Pieces have at most 262144 bytes: 600000 gives two full ones, 524288 bytes together, and a
    // last one of 75712.
    const std::vector<std::uint32_t> pieces{262144, 262144, 75712};
    // Read before the save, so these bytes come from the temporary file. The second sink gets them
    // from the job file and must see the same pieces.
    RecordingProfileSink parked;
    ASSERT_TRUE(backEnd.ReadImageColorProfile(parked, kIndividual));
    EXPECT_EQ(parked.pieces, pieces);
    EXPECT_EQ(parked.bytes, ProfileBytes(600000));

    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    RecordingProfileSink stored;
    ASSERT_TRUE(backEnd.ReadImageColorProfile(stored, kIndividual));
    EXPECT_EQ(stored.pieces, pieces);
    EXPECT_EQ(stored.bytes, ProfileBytes(600000));
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(StreamOf(path, kSetIcm), IcmBytes(-2, ProfileBytes(600000)));
}

TEST_F(JobFileColorProfiles, AShorterProfileLeavesNoTailOfTheLongerOne)
{
    // One byte more than a full piece. The replacement is exactly one piece long, so if the old
    // stream were not cut, the leftover byte would show up as a second piece.
    ASSERT_TRUE(SetProfile(ProfileBytes(0x40001), kGroup));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    ASSERT_TRUE(SetProfile(ProfileBytes(0x40000, 9), kGroup));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    RecordingProfileSink sink;
    ASSERT_TRUE(backEnd.ReadImageColorProfile(sink, kGroup));
    EXPECT_EQ(sink.pieces, std::vector<std::uint32_t>{0x40000});
    EXPECT_EQ(sink.bytes, ProfileBytes(0x40000, 9));
}

TEST_F(JobFileColorProfiles, ASinkThatStopsEndsTheRead)
{
    ASSERT_TRUE(SetProfile(ProfileBytes(600000), kIndividual));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    RecordingProfileSink sink;
    sink.stopAfter = 1;
    // The set has a profile of three pieces, but the sink refuses to go on after the first, so the
    // read reports false and delivers no more.
    EXPECT_FALSE(backEnd.ReadImageColorProfile(sink, kIndividual));
    EXPECT_EQ(sink.pieces.size(), 1u);
}

TEST_F(JobFileColorProfiles, AChangedProfileIsParkedInAPrivateFileThatTheCloseRemoves)
{
    ASSERT_TRUE(SetProfile(ProfileBytes(100), kIndividual));
    // Replaces the first profile of the same set, whose temporary file must go too: three calls
    // leave two files, one for each set.
    ASSERT_TRUE(SetProfile(ProfileBytes(200), kIndividual));
    ASSERT_TRUE(SetProfile(ProfileBytes(300), kGroup));
    const QStringList parked = TemporaryProfiles();
    ASSERT_EQ(parked.size(), 2) << "a replaced profile's file goes with it";
    // Owner and user rights are both listed because Qt reports the rights of the current user
    // beside those of the owner. Equality also rules out any right for the group or others.
    EXPECT_EQ(QFile::permissions(QDir(temporary).filePath(parked.front())),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    ASSERT_TRUE(backEnd.Save());
    // The save copies the profiles into the job but keeps the temporary files; they go when the
    // job is closed.
    EXPECT_EQ(TemporaryProfiles().size(), 2);
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_TRUE(TemporaryProfiles().isEmpty());
}

TEST_F(JobFileColorProfiles, AProfileThatCannotBeHadChangesNothing)
{
    ASSERT_TRUE(backEnd.SetImageColorSpace(2, kIndividual));
    ASSERT_TRUE(backEnd.Save());
    // Setting the space above has already sent a signal, so the count starts again for the failing
    // calls.
    changes = 0;
    EXPECT_FALSE(backEnd.SetColorProfile(PathOf(QStringLiteral("missing.icc")), kIndividual));
    EXPECT_FALSE(backEnd.SetColorProfile(QStringLiteral("../studio.icc"), kIndividual));
    // A source that fails must not leave a partly written temporary file behind, which the last
    // check of this test covers.
    BytesProfileSource failing(ProfileBytes(600000), 2);
    EXPECT_FALSE(backEnd.SetColorProfile(failing, kIndividual));
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    BytesProfileSource empty{QByteArray()};
    try {
        // An empty profile is treated differently from one that cannot be read: it raises an error
        // instead of returning false.
        backEnd.SetColorProfile(empty, kIndividual);
        ADD_FAILURE() << "an empty profile is no profile";
    } catch (const CMyException& error) {
        // Compared as unsigned, because the constant has its top bit set and does not fit a signed
        // 32-bit number.
        EXPECT_EQ(static_cast<std::uint32_t>(error.GetHResult()), 0x800707DBu);
    }
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), 2);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(TemporaryProfiles().isEmpty());
}

TEST_F(JobFileColorProfiles, AProfileFileIsStoredAsItsBytes)
{
    const QString file = PathOf(QStringLiteral("studio.icc"));
    QFile profile(file);
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write(ProfileBytes(5000));
    // Closing writes out the buffered bytes, so the back end finds the full 5000 when it opens the
    // file.
    profile.close();
    ASSERT_TRUE(backEnd.SetColorProfile(file, kGroup));
    EXPECT_TRUE(backEnd.IsModified());
    RecordingProfileSink sink;
    ASSERT_TRUE(backEnd.ReadImageColorProfile(sink, kGroup));
    EXPECT_EQ(sink.bytes, ProfileBytes(5000));
}

TEST_F(JobFileColorProfiles, ASetWithASpaceHandsNoProfileOver)
{
    ASSERT_TRUE(backEnd.SetImageColorSpace(1, kGroup));
    RecordingProfileSink sink;
    EXPECT_FALSE(backEnd.ReadImageColorProfile(sink, kGroup));
    EXPECT_TRUE(sink.pieces.empty());
}

TEST_F(JobFileColorProfiles, TheDefaultMarksTheJobModifiedOnlyWhenAsked)
{
    GetColorManagementSettings().BitmapSpace = 6;
    // With false, the default is stored and announced, but the job does not count as modified.
    backEnd.InitColorProfiles(false, kIndividual);
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), 6);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(changes, 1);

    const QString file = PathOf(QStringLiteral("default.icc"));
    QFile profile(file);
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write(ProfileBytes(64));
    profile.close();
    // A default of -2 points to the profile file named in the next setting, so both have to be set
    // together.
    GetColorManagementSettings().BitmapSpace = -2;
    GetColorManagementSettings().BitmapSpaceFile = file;
    backEnd.InitColorProfiles(true, kGroup);
    EXPECT_EQ(backEnd.GetImageColorSpace(kGroup), -2);
    EXPECT_TRUE(backEnd.IsModified());
}

TEST_F(JobFileColorProfiles, ANewJobTakesTheDefaultInBothSetsAndIsNotModified)
{
    GetColorManagementSettings().BitmapSpace = 6;
    // Creating a job applies the default to both sets without marking it modified and without a
    // message, unlike the opening of an existing job below.
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("new.qzh")), 0, {}, false));
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), 6);
    EXPECT_EQ(backEnd.GetImageColorSpace(kGroup), 6);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_TRUE(messages.empty());
}

// An opened job whose individual images have a space and whose group images have none.
struct OpenedColorCheck {
    const char* name;
    bool enabled;
    std::int32_t openFlags;
    // The space expected for the group images after the open: 6 if the default was given to them,
    // 0 if they were left alone.
    std::int32_t groupSpace;
    // Whether the user must see the message that a default space was set.
    bool told;
    bool modified;
};

class OpenedJobColorChecks
    : public JobFileColorProfiles
    , public ::testing::WithParamInterface<OpenedColorCheck> {};

TEST_P(OpenedJobColorChecks, GiveTheDefaultOnlyToTheSetWithoutOne)
{
    const OpenedColorCheck& c = GetParam();
    // Gives a space to one set only, so the open meets one set to leave alone and one to fill.
    ASSERT_TRUE(backEnd.SetImageColorSpace(3, kIndividual));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The settings are changed while the job is closed, because the check they control runs during
    // the open.
    GetColorManagementSettings().Enabled = c.enabled;
    GetColorManagementSettings().BitmapSpace = 6;

    ASSERT_TRUE(backEnd.OpenJob(path, c.openFlags));
    EXPECT_EQ(backEnd.GetImageColorSpace(kIndividual), 3);
    EXPECT_EQ(backEnd.GetImageColorSpace(kGroup), c.groupSpace);
    EXPECT_EQ(messages,
        c.told ? std::vector<QString>{LoadStringResource(IDS_DEFAULT_COLOR_SPACE_SET)} : std::vector<QString>{});
    EXPECT_EQ(backEnd.IsModified(), c.modified);
}

// A job opened read-only still gets the default 6 and the message, but is not marked modified.
// With colour management disabled or the check skipped by its flag, the group images stay at 0 and
// nothing is said.
INSTANTIATE_TEST_SUITE_P(Cases, OpenedJobColorChecks,
    ::testing::Values(OpenedColorCheck{"Enabled", true, 0, 6, true, true},
        OpenedColorCheck{"ReadOnly", true, CTheDocumentQZH::kOpenReadOnly, 6, true, false},
        OpenedColorCheck{"Disabled", false, 0, 0, false, false},
        OpenedColorCheck{"CheckSkipped", true, CTheDocumentQZH::kOpenWithoutColorCheck, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
