// The job file's details storage "@Details": what a save writes and an open reads back.
#include "jobfiletest.h"

#include "document/details/detailfieldsetrecord.h"
#include "document/details/itemrecord.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"
#include "oleauto/bstr.h"

#include <functional>
#include <set>
#include <string>

namespace {

// The constants are keys into the map from ReadFileStreams: storage names and stream name joined
// by slashes, so all streams of the details share the prefix "@Details/".
const QString kAttributes = QStringLiteral("@Details/@Attributes");
const QString kFile = QStringLiteral("@Details/@File");
const QString kSubjectList = QStringLiteral("@Details/@Subjects/@List");
const QString kFolderList = QStringLiteral("@Details/@Folders/@List");
const QString kSubjectCopy = QStringLiteral("@Details/@Subjects/@List_copy");
const QString kSubjectSecond = QStringLiteral("@Details/@Subjects/@List_2");

// Runs a writer against an archive in memory, so an expected stream can be made with the
// production writer. The returned array copies the buffer, which goes away with the local archive.
QByteArray BytesOf(const std::function<void(Archive&)>& write)
{
    ArchiveMemory archive;
    write(archive);
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

// The scope is DetailScopeJob whichever list of the set the result is put into. The id is given,
// so a test can compare the field after a round trip.
DetailFields OneField(const char* id, const char* name)
{
    DetailFieldDef definition;
    definition.Scope = DetailScopeJob;
    definition.Id = CObjectID(QString::fromLatin1(id));
    definition.Name = QString::fromLatin1(name);
    DetailFields fields;
    fields.Add(definition);
    return fields;
}

// SubjectKey is the id in upper case: Subject("s1", "Ann") has the id "s1" and the key "S1".
CItemRecord Subject(const char* id, const char* label)
{
    CItemRecord record;
    record.SubjectID = CObjectID(QString::fromLatin1(id));
    record.Label = QString::fromLatin1(label);
    record.SubjectKey = QString::fromLatin1(id).toUpper();
    return record;
}

class JobFileDetailsStorage : public JobFileTest {
protected:
    const QString path = PathOf(QStringLiteral("details.qzh"));
    // With "Empty" set, NewJob leaves out the default fields, so the job holds just the field set
    // that the test stores.
    const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};

    // A job with a field set, job values, tags and two subjects, saved and closed.
    void MakeFilledJob(const DetailFieldSet& fieldSet)
    {
        // A failing ASSERT leaves only this helper, not the test that called it, which then goes
        // on with whatever file there is.
        ASSERT_TRUE(backEnd.NewJob(path, 0, empty, false));
        backEnd.SetDetailFieldSet(fieldSet);
        backEnd.SetJobDetailValue(QStringLiteral("j1"), oleauto::Variant(QStringLiteral("Spring")));
        // The first tag contains a tab, the character that separates tags in their joined text, so
        // it comes back whole only if it was quoted on the way.
        backEnd.SetJobTags({QStringLiteral("a\tb"), QStringLiteral("plain")});
        backEnd.GetEntities().Subjects.Add(Subject("s1", "Ann"));
        backEnd.GetEntities().Subjects.Add(Subject("s2", "Bo"));
        ASSERT_TRUE(backEnd.Save());
        ASSERT_TRUE(backEnd.CloseJob());
    }

    // Looks at what the back end holds in memory, so the caller must have reopened the job first;
    // MakeFilledJob leaves it closed.
    void ExpectFilledJobRead()
    {
        const oleauto::Variant& value = backEnd.GetJobDetails().GetValue(QStringLiteral("j1"));
        // The type is asserted before the text is read, because bstrVal is a union member that has
        // a meaning only for VT_BSTR.
        ASSERT_EQ(value.vt(), VT_BSTR);
        EXPECT_EQ(oleauto::ToQString(value.get().bstrVal), QStringLiteral("Spring"));
        EXPECT_EQ(backEnd.GetJobTags(), (std::set<QString>{QStringLiteral("a\tb"), QStringLiteral("plain")}));
        ASSERT_EQ(backEnd.GetEntities().Subjects.GetCount(), 2);
        EXPECT_EQ(backEnd.GetEntities().Subjects.Get(QStringLiteral("s2")).Label, QStringLiteral("Bo"));
    }
};

// Without family fields the set is written in the oldest of the versions tested here, and the
// whole stream must equal what WriteDetailFieldSet makes of the same set.
TEST_F(JobFileDetailsStorage, ANewJobWithoutFamilyFieldsWritesTheSetAsVersionOne)
{
    DetailFieldSet fieldSet;
    fieldSet.ItemFields = OneField("i1", "Grade");
    MakeFilledJob(fieldSet);
    const QByteArray attributes = StreamOf(path, kAttributes);
    // The version word is stored low byte first: 0x0100 becomes the bytes 00 01, so the version
    // shows in the second byte.
    EXPECT_EQ(attributes.left(2), QByteArray::fromHex("0001"));
    EXPECT_EQ(attributes, BytesOf([&](Archive& archive) { WriteDetailFieldSet(archive, fieldSet, 0x0100); }));
}

// A single family field is enough to raise the version word to the bytes 00 03. The reopening then
// shows that the family fields and the image tag codes were both read from that version.
TEST_F(JobFileDetailsStorage, OneFamilyFieldMakesVersionThreeAndTheSetComesBack)
{
    DetailFieldSet fieldSet;
    fieldSet.FamilyFields = OneField("fa1", "Household");
    fieldSet.ImageTagCodes.Entries[kTagCodeName].Text = QStringLiteral("@Pose");
    MakeFilledJob(fieldSet);
    EXPECT_EQ(StreamOf(path, kAttributes).left(2), QByteArray::fromHex("0003"));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetDetailFieldSet().FamilyFields, fieldSet.FamilyFields);
    EXPECT_EQ(backEnd.GetDetailFieldSet().ImageTagCodes, fieldSet.ImageTagCodes);
}

TEST_F(JobFileDetailsStorage, ValuesTagsAndSubjectsComeBackAfterReopening)
{
    MakeFilledJob(DetailFieldSet());
    // @File carries a version word of its own, independent of the one in @Attributes: here 00 02,
    // while 00 03 is refused in the bad stream cases below.
    EXPECT_EQ(StreamOf(path, kFile).left(2), QByteArray::fromHex("0002"));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ExpectFilledJobRead();
}

// The job is opened again first, so that there are tags, subjects and values for CloseJob to
// clear. Without that the checks would look at a back end that was already closed.
TEST_F(JobFileDetailsStorage, ClosingEmptiesTheDetails)
{
    MakeFilledJob(DetailFieldSet());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_TRUE(backEnd.GetJobTags().empty());
    EXPECT_EQ(backEnd.GetEntities().Subjects.GetCount(), 0);
    EXPECT_EQ(backEnd.GetJobDetails().GetCount(), 0);
}

TEST_F(JobFileDetailsStorage, TheSubjectListCopiesAreRewrittenAtEverySave)
{
    MakeFilledJob(DetailFieldSet());
    FileStreams streams = ReadFileStreams(path);
    // Kept as a separate value because the map is changed below; both copies must match the list
    // byte for byte right after the first save.
    const QByteArray list = streams[kSubjectList];
    EXPECT_EQ(streams[kSubjectCopy], list);
    EXPECT_EQ(streams[kSubjectSecond], list);
    // Stale copies are replaced even when the list did not change.
    streams[kSubjectCopy] = "stale";
    streams[kSubjectSecond] = "stale";
    WriteFileStreams(path, streams);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // Nothing was edited since the opening, yet this save has to write both copies again.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // A record read back is written in the version that holds its stamp.
    streams = ReadFileStreams(path);
    // The comparison is with the list as it now stands, not with the bytes kept from the first
    // save, since the second save may write the list itself differently.
    EXPECT_EQ(streams[kSubjectCopy], streams[kSubjectList]);
    EXPECT_EQ(streams[kSubjectSecond], streams[kSubjectList]);
}

// Without the folders storage the job values and tags were once skipped, and the next save
// wrote them empty.
TEST_F(JobFileDetailsStorage, JobValuesAndTagsWithoutAFoldersStorageLastThroughASave)
{
    // No folder is created here, and a map of streams has no entry for a storage that holds none.
    MakeFilledJob(DetailFieldSet());
    // Rewriting the streams drops the empty "@Folders" storage.
    WriteFileStreams(path, ReadFileStreams(path));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ExpectFilledJobRead();
    // The state is checked before and after this save: a value skipped while reading would be lost
    // from the file as soon as the job is written again.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ExpectFilledJobRead();
}

TEST_F(JobFileDetailsStorage, AFileWithoutDetailsOpensEmpty)
{
    MakeFilledJob(DetailFieldSet());
    FileStreams streams = ReadFileStreams(path);
    // Takes out every stream below the details by prefix, and the storage goes with them when the
    // file is rebuilt. A file with no details at all opens empty, whereas one whose details lack
    // just @Attributes is refused, as a later test shows.
    std::erase_if(streams, [](const auto& entry) { return entry.first.startsWith(QStringLiteral("@Details/")); });
    WriteFileStreams(path, streams);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_TRUE(backEnd.GetJobTags().empty());
    EXPECT_EQ(backEnd.GetEntities().Subjects.GetCount(), 0);
}

TEST_F(JobFileDetailsStorage, AMatchTableIsReadWhenTheFileHasOne)
{
    MakeFilledJob(DetailFieldSet());
    FileStreams streams = ReadFileStreams(path);
    // Stream word, table schema, the lock, no records.
    streams[QStringLiteral("@Details/@Match/@Table")] = QByteArray::fromHex("0001000101" "00000000");
    WriteFileStreams(path, streams);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The lock shows that the stream was read, because a table without records has nothing else to
    // look at. Closing the job must release it again, or it would carry over to the next job.
    EXPECT_TRUE(backEnd.GetEntities().MatchTable.IsLocked());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_FALSE(backEnd.GetEntities().MatchTable.IsLocked());
}

// Another reader of compound files finds every element of the details where it belongs.
TEST_F(JobFileDetailsStorage, OlefileListsTheLayoutOfTheDetails)
{
    ASSERT_TRUE(backEnd.NewJob(path, 0, empty, false));
    // One folder, subject, family and family set, with the links between them, give the streams
    // listed below something to hold. The match table's stream is expected too, although nothing
    // is put into the table here.
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("A"), DetailValues());
    JobFileEntities& entities = backEnd.GetEntities();
    entities.Subjects.Add(Subject("s1", "Ann"));
    entities.FolderLinks.Subjects.Link(QStringLiteral("s1"), folder);
    entities.FolderLinks.SubjectHomes.SetOwner(QStringLiteral("s1"), folder);
    entities.FolderLinks.Relationships.SetRelationship(QStringLiteral("s1"), folder, QStringLiteral("x"));
    CFamilyData family;
    family.FamilyID = QStringLiteral("m1");
    entities.Families.Add(family);
    entities.FamilySets.Add(CFamilySetInfo{QStringLiteral("set"), QString(), QString(), QString(), 0});
    entities.FamilySetLinks.SetOwner(QStringLiteral("m1"), QStringLiteral("set"));
    entities.FamilyMemberLinks.Link(QStringLiteral("s1"), QStringLiteral("m1"));
    entities.FolderLinks.Families.Link(QStringLiteral("m1"), folder);
    entities.FolderLinks.FamilyHomes.SetOwner(QStringLiteral("m1"), folder);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    FileStreams seen;
    // A fatal failure inside the helper would otherwise end only the helper, and the test would go
    // on to compare an empty map.
    ASSERT_NO_FATAL_FAILURE(seen = OlefileStreams(path));
    QStringList details;
    for (const auto& [name, bytes] : seen) {
        // "@Details/" is nine characters long, so "@Details/@File" is listed as "@File".
        if (name.startsWith(QStringLiteral("@Details/")))
            details.append(name.mid(9));
    }
    // Sorting makes the comparison independent of the map's order. The expected names must stand
    // in the same case-sensitive order, where "@Links" comes before "@Links#Families" and
    // "@List_2" before "@List_copy"; a new stream has to be entered at its sorted place.
    details.sort();
    EXPECT_EQ(details, (QStringList{"@Attributes", "@Families/@Links#Folders", "@Families/@Links#Subjects",
                                    "@Families/@List", "@Families/@Sets", "@Families/@Subjects#Atts", "@File",
                                    "@Folders/@Links", "@Folders/@Links#Families", "@Folders/@Links#FamiliesHome",
                                    "@Folders/@Links#Subjects", "@Folders/@Links#SubjectsHome",
                                    "@Folders/@Links#SubjectsRelationships", "@Folders/@List", "@Match/@Table",
                                    "@Subjects/@List",
                                    "@Subjects/@List_2", "@Subjects/@List_copy"}));
    // Every link stream begins with its stream word.
    EXPECT_EQ(seen[QStringLiteral("@Details/@Folders/@Links")].left(2), QByteArray::fromHex("0001"));
}

// One damaged word in one stream. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct BadStream {
    const char* name;
    // Points at one of the constants at the top, which live as long as the program.
    const QString* stream;
    // Where the word that is replaced begins.
    int offset;
    // Two bytes, the same length as the part it replaces, so the rest of the stream keeps its
    // position.
    QByteArray word;
};

class JobFileDetailsBadStream : public JobFileDetailsStorage, public ::testing::WithParamInterface<BadStream> {};

TEST_P(JobFileDetailsBadStream, KeepsTheFileFromOpening)
{
    MakeFilledJob(DetailFieldSet());
    // A folder, so that the folders list holds a record.
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    backEnd.CreateFolder(CObjectID(), QStringLiteral("A"), DetailValues());
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    FileStreams streams = ReadFileStreams(path);
    // A reference into the map, so the change reaches the file through WriteFileStreams below.
    QByteArray& bytes = streams[*GetParam().stream];
    bytes.replace(GetParam().offset, 2, GetParam().word);
    WriteFileStreams(path, streams);
    EXPECT_THROW(backEnd.OpenJob(path, 0), CMyException);
    // Throwing is not enough: a job that was partly read must not be left open.
    EXPECT_FALSE(backEnd.IsOpen());
}

// Words are stored low byte first, so the bytes 00 04 are 0x0400, version four, and ff 00 are
// 0x00ff, version zero. In the folders list the stream word is at offset 0, the list word at 2 and
// the first record's word at 8, with four bytes in between that stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Streams, JobFileDetailsBadStream,
    ::testing::Values(BadStream{"AttributesVersionFour", &kAttributes, 0, QByteArray::fromHex("0004")},
                      BadStream{"AttributesVersionZero", &kAttributes, 0, QByteArray::fromHex("ff00")},
                      BadStream{"FileVersionThree", &kFile, 0, QByteArray::fromHex("0003")},
                      BadStream{"SubjectsStreamWordTwo", &kSubjectList, 0, QByteArray::fromHex("0002")},
                      BadStream{"FolderStreamWordTwo", &kFolderList, 0, QByteArray::fromHex("0002")},
                      BadStream{"FolderListWordTwo", &kFolderList, 2, QByteArray::fromHex("0002")},
                      BadStream{"FolderRecordWordFour", &kFolderList, 8, QByteArray::fromHex("0004")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileDetailsStorage, AShortAttributesStreamKeepsTheFileFromOpening)
{
    MakeFilledJob(DetailFieldSet());
    FileStreams streams = ReadFileStreams(path);
    // Cutting the last byte leaves the version word whole, so the refusal comes from data that
    // ends too early and not from the version.
    streams[kAttributes].chop(1);
    WriteFileStreams(path, streams);
    EXPECT_THROW(backEnd.OpenJob(path, 0), CMyException);
    EXPECT_FALSE(backEnd.IsOpen());
}

// The refusal names what the file lacks, not the message's bare placeholder.
TEST_F(JobFileDetailsStorage, MissingAttributesAreNamedInTheRefusal)
{
    MakeFilledJob(DetailFieldSet());
    FileStreams streams = ReadFileStreams(path);
    // The other streams stay, so the details storage is still there and its reader runs; that is
    // why this file is refused instead of opening empty.
    streams.erase(kAttributes);
    WriteFileStreams(path, streams);
    // Caught by hand, not with EXPECT_THROW, because the error code and the text of the exception
    // are checked as well.
    try {
        backEnd.OpenJob(path, 0);
        ADD_FAILURE() << "the job opened";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), STG_E_FILENOTFOUND);
        // Only the beginning is compared, which leaves the rest of the message free to change.
        EXPECT_TRUE(QString::fromLatin1(e.what()).startsWith(QStringLiteral("@Attributes could not be found. ")))
            << e.what();
    }
    EXPECT_FALSE(backEnd.IsOpen());
}

} // namespace
