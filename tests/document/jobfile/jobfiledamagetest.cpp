// Damaged job files: each opens repaired, with every list answering and a Save As keeping what
// it showed, or is refused with the invalid-file text, leaving the file as it was.
#include "jobfileimagefixture.h"

#include "document/details/detailsfields.h"
#include "document/images/imagesets.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/colorcorrection.h"
#include "foundation/testpictures.h"
#include "foundation/records/objectlinks.h"
#include "oleauto/safearray.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// These paths are the keys under which the cases look up the streams they damage. The three link
// streams have the layout that ReadLinks and WriteLinks handle; the other streams are changed byte
// by byte.
const QString kTree = QStringLiteral("@Details/@Folders/@Links");
const QString kGroupLinks = QStringLiteral("@Details/@Folders/@Links#Groups");
const QString kMemberLinks = QStringLiteral("@Details/@Families/@Links#Subjects");
const QString kJobValues = QStringLiteral("@Details/@File");
const QString kFieldSet = QStringLiteral("@Details/@Attributes");
const QString kSubjects = QStringLiteral("@Details/@Subjects/@List");
const QString kImageList = QStringLiteral("@Images-Individual/@List");
const QString kGroupList = QStringLiteral("#Group/@List");

// The ids come in by value, so sorting leaves the caller's list alone. Two jobs whose child
// folders or family members differ just in order give the same text.
QString Sorted(std::vector<CObjectID> ids)
{
    std::sort(ids.begin(), ids.end());
    return QStringList(ids.begin(), ids.end()).join(u',');
}

// Everything the views ask of the job's lists, one line per fact; a question the job cannot
// answer throws and fails the test.
QStringList Describe(CTheDocumentQZH& job)
{
    // A bad reference can lie unnoticed until someone asks about it, so the elements of the lists
    // are asked for their relations as well. The outer lists are not sorted: the order of folders,
    // subjects, families, groups, images and fields counts when two descriptions are compared.
    QStringList lines;
    for (const CObjectID& folder : job.GetFolders())
        lines << QStringLiteral("folder %1 parent=%2 children=%3")
                     .arg(folder, job.GetFolderParent(folder), Sorted(job.GetChildFolders(folder)));
    for (const CObjectID& subject : job.GetSubjects())
        lines << QStringLiteral("subject %1 family=%2").arg(subject, job.GetSubjectFamily(subject));
    for (const CObjectID& family : job.GetFamilies())
        lines << QStringLiteral("family %1 members=%2").arg(family, Sorted(job.GetFamilyMembers(family)));
    for (const CObjectID& group : job.GetGroups())
        lines << QStringLiteral("group %1 folder=%2 title=%3").arg(group, job.GetGroupFolder(group), job.GetGroupTitle(group));
    for (const CObjectID& image : job.GetImages(kIndividualImages))
        lines << QStringLiteral("image %1 blank=%2").arg(image).arg(job.IsBlankImage(image));
    for (int i = 0; i < job.GetDetailFieldSet().ItemFields.GetCount(); ++i)
        lines << QStringLiteral("subject field ") + job.GetDetailFieldSet().ItemFields.GetAt(i).Name;
    return lines;
}

// Changes the first occurrence and nothing after it. When the pattern is missing, the case fails
// here instead of passing on an undamaged stream. The callers pass a replacement as long as the
// pattern, so whatever follows in the stream keeps its offset.
QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    const int at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << "the stream holds " << from.toHex().toStdString();
    return at < 0 ? bytes : bytes.replace(at, from.size(), to);
}

// The constructor with a size copies the data, so the result outlives the local float or archive
// buffer it was made from, and zero bytes inside do not end it.
QByteArray Bytes(const void* data, int size)
{
    return QByteArray(static_cast<const char*>(data), size);
}

QByteArray FloatBytes(float value)
{
    return Bytes(&value, sizeof value);
}

// A link stream: its stream word, then the table's own record.
template <class Table>
Table ReadLinks(const QByteArray& stream)
{
    // The caller picks the table type, and the stream does not say which one it holds. The cases
    // read the folder tree as a one-to-many or as a many-to-many table, which relies on both
    // having the same record layout.
    ArchiveMemory archive(stream.constData(), static_cast<std::uint32_t>(stream.size()));
    archive.ReadWord();
    Table table;
    Table::Read(archive, table);
    return table;
}

template <class Table>
QByteArray WriteLinks(const Table& table)
{
    ArchiveMemory archive;
    // ReadLinks drops the stream word, so a rewritten link stream gets this one whatever stood
    // there before.
    archive.WriteWord(0x0100);
    Table::Write(archive, table);
    return Bytes(archive.GetBuffer(), static_cast<int>(archive.GetLength()));
}

// The folder tree's records as the pairs (folder, parent), each pair as given.
QByteArray TreeRecords(std::initializer_list<std::pair<CObjectID, CObjectID>> pairs)
{
    // The pairs go into a many-to-many table although the result is stored as the folder tree,
    // where a folder should have one parent. TreeRecords thus does not depend on the pairs forming
    // a valid tree.
    CObjectLinksManyMany records;
    for (const auto& [folder, parent] : pairs)
        records.LinkAlways(folder, parent);
    return WriteLinks(records);
}

// MakeJob fills in the ids. A case's damage function uses them to find what to spoil in the
// streams, and its check to ask the reopened job about the same elements.
struct Ids {
    CObjectID school, grade, classA, image, group;
    QString graphic;
    // The error boxes shown since the job was made.
    const QStringList* errorBoxes = nullptr;
};

// The stored bytes of the stream whose path starts so; the test fails when there is none.
QByteArray& StreamStartingWith(FileStreams& streams, const QString& start)
{
    // The result is a reference into the streams, so a change made through it goes into the file
    // written afterwards. With several matches the first in the container's order is taken.
    const auto it = std::find_if(streams.begin(), streams.end(), [&](const auto& entry) { return entry.first.startsWith(start); });
    EXPECT_NE(it, streams.end()) << start.toStdString();
    return it->second;
}

// A picture read when a view first asks for it cannot be read: the view goes on without it,
// and the user is told once, with the job file and the element named.
void ReportedOnceAsDamaged(const QStringList& boxes, const QString& element)
{
    // The assertion leaves this function when the count is wrong, so front() is not reached on an
    // empty list. The count covers everything since the fixture was made: a box shown during
    // opening or by Describe would count too.
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(boxes.front().startsWith(LoadStringResource(IDS_FILE_INVALID))) << boxes.front().toStdString();
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("damaged.qzh"))) << boxes.front().toStdString();
    EXPECT_TRUE(boxes.front().contains(element)) << boxes.front().toStdString();
}

// The damage function changes the streams before the file is written. The check runs on the opened
// job before it is saved as a copy; it may be null, and a refused case does not reach it.
struct DamageCase {
    const char* name;
    std::function<void(FileStreams&, const Ids&)> damage;
    // Otherwise the id of the string resource that the exception's text must equal.
    unsigned int refusedWith; // 0: the job opens repaired
    std::function<void(CTheDocumentQZH&, const Ids&)> check;
};

class DamagedJob : public JobFileTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    DamagedJob()
    {
        qyvImage::RegisterImagingEngine();
        // The call returns the presenter that was set before, and the new one hands it the
        // messages that are not on top, such as file choices. The lambda reads m_questions when a
        // message arrives, by which time the assignment is done.
        m_questions = SetMessagePresenter([this](const UserMessage& message) -> QMessageBox::StandardButton {
            if (!message.onTop)
                return m_questions(message);
            // Recorded and answered at once, so an error box neither blocks the test nor uses up
            // an answer meant for a dialog.
            errorBoxes.append(message.text);
            return QMessageBox::Ok;
        });
        // A pointer instead of a copy, so that a check also sees the boxes its own calls bring up.
        ids.errorBoxes = &errorBoxes;
    }

    // Folders three deep, subjects of a family, a group page, an image with a correction,
    // two subject fields and job values of a text and of an array.
    void MakeJob(const QString& path)
    {
        ASSERT_TRUE(backEnd.NewJob(path, 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}}, false));
        // Three levels are the least that let the deepest folder get its grandparent as a second
        // parent, and let a cycle run through more than two folders.
        ids.school = backEnd.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
        ids.grade = backEnd.CreateFolder(ids.school, QStringLiteral("Grade"), DetailValues());
        ids.classA = backEnd.CreateFolder(ids.grade, QStringLiteral("3A"), DetailValues());
        // The subjects s1 and s2 join the family below. s3 stays outside, so the link to a missing
        // family is the one family link it has.
        for (const char* id : {"s1", "s2", "s3"}) {
            CItemRecord record;
            record.SubjectID = CObjectID(QString::fromLatin1(id));
            backEnd.GetEntities().Subjects.Add(record);
        }
        const CObjectID family = backEnd.CreateFamily(CObjectID(), ids.classA, QStringLiteral("Meyer"), DetailValues());
        backEnd.AddFamilyMember(family, QStringLiteral("s1"));
        backEnd.AddFamilyMember(family, QStringLiteral("s2"));
        ids.group = backEnd.AddGroup(ids.classA, {QStringLiteral("Class"), QString()}, CGroupVersions(), CGroupCopies(),
                                     CGroupImages());
        NewImageData data;
        data.Bitmap = TestBitmap(qRgb(0, 128, 255));
        ids.image = backEnd.InsertImage(kIndividualImages, -1, data, 0, ImageColorSettings());
        CColorCorrection correction;
        // The two CorrectionFactor cases search the image list for the float 1.35 and rely on this
        // correction to put it there. A different value here needs a different float in those
        // cases.
        correction.Red = 7;
        backEnd.SetImageColorCorrection(ids.image, correction);
        DetailFields fields;
        // The two names are equally long, so one can be overwritten with the other in the stored
        // bytes without touching a length.
        for (const char* name : {"FieldA", "FieldB"}) {
            DetailFieldDef field;
            field.Name = QString::fromLatin1(name);
            fields.Add(field);
        }
        backEnd.SetSubjectDetailFields(fields);
        // Four characters of two bytes each give the length 8, stored as 08 00 00 00 before the
        // text. The text case searches for that length followed by the first two characters, W and
        // X.
        backEnd.SetJobDetailValue(QStringLiteral("j1"), oleauto::Variant(QStringLiteral("WXYZ")));
        VARIANT array;
        VariantInit(&array);
        array.parray = SafeArrayCreateVector(VT_I4, 0, 2);
        // The type is 0x2003, stored low byte first as 03 20. The array cases search for bytes
        // that start with it.
        array.vt = VT_ARRAY | VT_I4;
        backEnd.SetJobDetailValue(QStringLiteral("j2"), oleauto::Variant::Attach(array));
        ids.graphic = backEnd.AddGraphic(CGraphic(testpictures::Solid(qRgb(0, 0, 255), 40, 30).Get(), GraphicId{}), QString());
        // The job must be saved and closed before the test reads the streams from its file.
        ASSERT_TRUE(backEnd.Save());
        ASSERT_TRUE(backEnd.CloseJob());
    }

    QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    Ids ids;
    QStringList errorBoxes;

private:
    // The presenter that was in place before this fixture set its own.
    MessagePresenter m_questions;
};

// Builds a good job, takes its file apart into streams, lets the case spoil them and writes them
// to a second file. That file must then be refused without a trace, or open and survive a Save As
// with the same description.
TEST_P(DamagedJob, OpensRepairedOrIsRefusedAndNothingFailsLater)
{
    const QString made = PathOf(QStringLiteral("made.qzh"));
    MakeJob(made);
    FileStreams streams = ReadFileStreams(made);
    GetParam().damage(streams, ids);
    const QString path = PathOf(QStringLiteral("damaged.qzh"));
    WriteFileStreams(path, streams);
    // Removed before the folder is listed, so the list holds the files as they are just before the
    // opening and can be compared after a refusal.
    ASSERT_TRUE(QFile::remove(made));
    const QByteArray before = FileBytes(path);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);

    if (GetParam().refusedWith != 0) {
        // An exception of another type is not caught here and fails the test, so a refusal has to
        // come as CMyException with the expected text.
        try {
            backEnd.OpenJob(path, 0);
            ADD_FAILURE() << "opened";
        } catch (const CMyException& e) {
            EXPECT_EQ(QString::fromLatin1(e.what()), LoadStringResource(GetParam().refusedWith));
        }
        EXPECT_FALSE(backEnd.IsOpen());
        EXPECT_EQ(FileBytes(path), before) << "the refused file is left as it was";
        // This would show a lock, temporary or backup file that a failed opening did not clear
        // away.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), files) << "and nothing is left beside it";
        return;
    }

    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // Taken before the check runs, so it shows the job as it was opened. The picture cases first
    // ask for their damaged data in the check.
    const QStringList opened = Describe(backEnd);
    if (GetParam().check)
        GetParam().check(backEnd, ids);
    const QString copy = PathOf(QStringLiteral("copy.qzh"));
    // The answer has to be queued before SaveJobAs asks for the file name. Saving to another path
    // leaves the damaged file free for the byte comparison below.
    dialogAnswers.push_back(QStringList{copy});
    ASSERT_TRUE(backEnd.SaveJobAs());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(FileBytes(path), before) << "the repairs went into the copy only";
    ASSERT_TRUE(backEnd.OpenJob(copy, 0));
    // The copy must give the same answers after a fresh reading, so a repair that held in memory
    // but was not written would show here.
    EXPECT_EQ(Describe(backEnd), opened);
}

// The refused cases come first, those that open repaired follow from
// FamilyMemberLinkToAMissingFamily on. The case name becomes part of the test name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    , DamagedJob,
    ::testing::Values(
        DamageCase{"TextValueLengthPastTheStream",
                   [](FileStreams& s, const Ids&) {
                       // The length grows from 8 to 0xfffffff0, which is 4294967280 unsigned and
                       // -16 signed. A check that adds it to a 32-bit position could wrap around.
                       // The explicit size 4 is needed because the text holds zero bytes.
                       s[kJobValues] = Replaced(s[kJobValues], QByteArray::fromHex("08000000") + QByteArray("W\0X\0", 4),
                                                QByteArray::fromHex("f0ffffff") + QByteArray("W\0X\0", 4));
                   },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"ArrayValueOfAnUnknownElementType",
                   [](FileStreams& s, const Ids&) {
                       // The element type changes from 3, VT_I4, to 0xff, while the type word
                       // 0x2003 before it stays as it was.
                       s[kJobValues] = Replaced(s[kJobValues], QByteArray::fromHex("032003000100000000000000"),
                                                QByteArray::fromHex("0320ff000100000000000000"));
                   },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"ArrayValueLargerThanTheStream",
                   [](FileStreams& s, const Ids&) {
                       // The element count goes from 2 to 0x3fffffff. At four bytes an element
                       // that makes 4294967292 bytes, which still fits in 32 bits, so the size
                       // must be compared with what the stream has left.
                       s[kJobValues] = Replaced(s[kJobValues], QByteArray::fromHex("03200300010000000000000002000000"),
                                                QByteArray::fromHex("032003000100000000000000ffffff3f"));
                   },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"SubjectFieldDefinedTwice",
                   [](FileStreams& s, const Ids&) {
                       s[kFieldSet] = Replaced(s[kFieldSet], QByteArray("FieldB"), QByteArray("FieldA"));
                   },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"CorrectionFactorNotANumber",
                   [](FileStreams& s, const Ids&) {
                       // Ordered comparisons with NaN are false, so a range test of the form
                       // "below the minimum or above the maximum" would let it through.
                       s[kImageList] = Replaced(s[kImageList], FloatBytes(1.35f),
                                                FloatBytes(std::numeric_limits<float>::quiet_NaN()));
                   },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"CorrectionFactorPastAnyStep",
                   [](FileStreams& s, const Ids&) {
                       // This is a finite number close to the largest float, about 3.4e38, so a
                       // test for NaN or infinity does not catch it; the range has to.
                       s[kImageList] = Replaced(s[kImageList], FloatBytes(1.35f), FloatBytes(3e38f));
                   },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"OldGroupListWhoseFolderLinkNamesAMissingPage",
                   [](FileStreams& s, const Ids& ids) {
                       s[kGroupList][0] = 0x00; // the older group list: pages named by description
                       // SetOwner takes the member first and its owner second: a page called
                       // nopage is placed in the grade folder, though the group list has no such
                       // page.
                       auto links = ReadLinks<CObjectLinksOneMany>(s[kGroupLinks]);
                       links.SetOwner(CObjectID(QStringLiteral("nopage")), ids.grade);
                       s[kGroupLinks] = WriteLinks(links);
                   },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"SubjectsListCutShort",
                   [](FileStreams& s, const Ids&) { s[kSubjects].chop(3); },
                   IDS_FILE_INVALID, nullptr},
        DamageCase{"SubjectsListOfAnUnknownVersion",
                   [](FileStreams& s, const Ids&) { s[kSubjects][1] = 0x09; },
                   IDS_FILE_TOO_NEW, nullptr},
        DamageCase{"FamilyMemberLinkToAMissingFamily",
                   [](FileStreams& s, const Ids&) {
                       auto links = ReadLinks<CObjectLinksManyMany>(s[kMemberLinks]);
                       // The subject exists and the family does not, so opening must drop the link
                       // and leave s3 without a family.
                       links.Link(CObjectID(QStringLiteral("s3")), CObjectID(QStringLiteral("nofamily")));
                       s[kMemberLinks] = WriteLinks(links);
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids&) { EXPECT_TRUE(job.GetSubjectFamily(QStringLiteral("s3")).isEmpty()); }},
        DamageCase{"FolderParentThatIsNoFolder",
                   [](FileStreams& s, const Ids& ids) {
                       auto tree = ReadLinks<CObjectLinksOneMany>(s[kTree]);
                       // The folder itself is sound, so it must stay in the job and move to the
                       // top level, shown by its empty parent.
                       tree.SetOwner(ids.classA, CObjectID(QStringLiteral("nofolder")));
                       s[kTree] = WriteLinks(tree);
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) { EXPECT_TRUE(job.GetFolderParent(ids.classA).isEmpty()); }},
        DamageCase{"FolderWithTwoTreeRecords",
                   [](FileStreams& s, const Ids& ids) {
                       // Read as many-to-many because the class folder has to keep its link to the
                       // grade while it gets a second one to the school.
                       auto tree = ReadLinks<CObjectLinksManyMany>(s[kTree]);
                       tree.LinkAlways(ids.classA, ids.school);
                       s[kTree] = WriteLinks(tree);
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) {
                       EXPECT_EQ(job.GetFolderParent(ids.classA), ids.grade) << "the first parent read";
                       // The rejected second record must not leave the class folder among the
                       // school's children either, or the two directions of the tree would
                       // disagree.
                       EXPECT_EQ(Sorted(job.GetChildFolders(ids.school)), ids.grade);
                   }},
        DamageCase{"FolderParentsInACycle",
                   [](FileStreams& s, const Ids& ids) {
                       // The school lies in the class, the grade in the school and the class in
                       // the grade. No folder is at the top, so a walk up the parents would not
                       // end.
                       s[kTree] = TreeRecords({{ids.school, ids.classA}, {ids.grade, ids.school}, {ids.classA, ids.grade}});
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) {
                       // The records come in id order: the last id is read last and the others
                       // keep their parents.
                       const CObjectID last = std::max({ids.school, ids.grade, ids.classA});
                       // If the class folder has the greatest id, the school keeps the class as
                       // parent, the grade keeps the school, and the class loses the grade and
                       // becomes the top folder. These pairs must match the ones written by the
                       // damage function.
                       for (const auto& [folder, parent] : {std::pair{ids.school, ids.classA},
                                                            std::pair{ids.grade, ids.school},
                                                            std::pair{ids.classA, ids.grade}})
                           EXPECT_EQ(job.GetFolderParent(folder), folder == last ? CObjectID() : parent);
                   }},
        DamageCase{"ImageWithoutItsStorage",
                   [](FileStreams& s, const Ids& ids) {
                       // The closing slash keeps the prefix from matching another image whose id
                       // merely begins with this one. The image list still names the image.
                       const QString storage = QStringLiteral("@Images-Individual/-") + ids.image + u'/';
                       std::erase_if(s, [&](const auto& entry) { return entry.first.startsWith(storage); });
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) { EXPECT_TRUE(job.IsBlankImage(ids.image)); }},
        DamageCase{"ImageIdThatNamesNoElement",
                   [](FileStreams& s, const Ids& ids) {
                       QByteArray id = ids.image.toLatin1();
                       QByteArray bad = id;
                       bad[0] = '!';
                       // Replaces the id wherever it occurs in the list, at the same length. The
                       // image's storage keeps the old name, so the listed id leads to nothing.
                       s[kImageList].replace(id, bad);
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) {
                       QString bad = ids.image;
                       bad[0] = u'!';
                       EXPECT_TRUE(job.IsBlankImage(CObjectID(bad)));
                   }},
        DamageCase{"DraftBitmapThatIsNoPicture",
                   [](FileStreams& s, const Ids& ids) {
                       QByteArray& draft = s[QStringLiteral("@Images-Individual/-") + ids.image + QStringLiteral("/@Bitmap-Draft")];
                       // The first 8 bytes stay, so the mark tested by the next case is still
                       // there and the failure comes from reading the picture itself.
                       draft = draft.left(8) + QByteArray(64, 'x');
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) {
                       EXPECT_FALSE(job.GetImageBitmap(ids.image, 0));
                       // Asked a second time on purpose: the damaged picture must again come back
                       // empty, but without a second error box.
                       EXPECT_FALSE(job.GetImageBitmap(ids.image, 0));
                       ReportedOnceAsDamaged(*ids.errorBoxes, u'-' + ids.image + QStringLiteral("/@Bitmap-Draft"));
                   }},
        DamageCase{"DraftBitmapWithoutItsMark",
                   [](FileStreams& s, const Ids& ids) {
                       // One byte of the mark changes and the picture data after it stays whole,
                       // so the mark alone must decide.
                       s[QStringLiteral("@Images-Individual/-") + ids.image + QStringLiteral("/@Bitmap-Draft")][1] = 'Q';
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) {
                       EXPECT_FALSE(job.GetImageBitmap(ids.image, 0));
                       EXPECT_FALSE(job.GetImageBitmap(ids.image, 0));
                       ReportedOnceAsDamaged(*ids.errorBoxes, u'-' + ids.image + QStringLiteral("/@Bitmap-Draft"));
                   }},
        DamageCase{"GraphicCutShort",
                   [](FileStreams& s, const Ids&) {
                       // The job holds a single graphic, so the start of the path is enough to
                       // find its stream.
                       QByteArray& graphic = StreamStartingWith(s, QStringLiteral("@Graphics/"));
                       graphic.truncate(graphic.size() / 3);
                   },
                   0,
                   [](CTheDocumentQZH& job, const Ids& ids) {
                       EXPECT_EQ(job.GetGraphic(ids.graphic, false).Graphic.GetKind(), CGraphic::Empty);
                       // The other value of the flag must also give an empty graphic, and both
                       // requests together just one error box.
                       EXPECT_EQ(job.GetGraphic(ids.graphic, true).Graphic.GetKind(), CGraphic::Empty);
                       ReportedOnceAsDamaged(*ids.errorBoxes, QStringLiteral("@Graphics/"));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
