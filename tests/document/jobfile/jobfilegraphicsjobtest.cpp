// The graphics of an open job file: adding, removing, reading, the "@Graphics" table streams,
// the saves that keep or drop them and the files kept by reference.
#include "jobfiletest.h"

#include "document/details/itemrecord.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/jobfile/jobfilegraphicrefs.h"
#include "document/subjects/bitmapblock.h"
#include "foundation/failureof.h"
#include "foundation/files/imagepaths.h"
#include "foundation/testpictures.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QImage>

#include <ostream>

namespace {

using testfailure::FailureOf;

// Names as they stand in the stream map of a saved file: the storage, a slash, then the element.
const QString kList = QStringLiteral("@Graphics/@List");
const QString kLinks = QStringLiteral("@Graphics/@Links");

// A graphic's stream is not named by the raw key but by what MakeElementName makes of it, so each
// lookup of a stream by key goes through here.
QString StreamNameOf(const QString& key)
{
    return QStringLiteral("@Graphics/") + MakeElementName(key);
}

// Gives 0 when the graphic holds no bitmap, so an empty or vector graphic fails a width check
// rather than crashing the test.
std::int32_t WidthOf(const CGraphic& graphic)
{
    std::int32_t width = 0;
    if (graphic.GetBitmap())
        graphic.GetBitmap()->GetWidth(&width);
    return width;
}

// The tests tell by width where a picture came from: 40 is the one added to the job, 30 the one
// read from a picture file.
class JobFileGraphics : public JobFileTest {
protected:
    // Members are initialised before this body runs, so the blue picture exists before the engines
    // are registered.
    JobFileGraphics() { testpictures::RegisterEngines(); }

    // A picture file in the job's folder, 30 pixels wide.
    QString WritePictureFile(const QString& name)
    {
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString file = PathOf(name);
        EXPECT_TRUE(picture.save(file, "PNG"));
        return file;
    }

    const QString path = PathOf(QStringLiteral("job.qzh"));
    const ComPtr<qyvImage::IImage> blue = testpictures::Solid(qRgb(0, 0, 255), 40, 30);
    // Borrows the pointer held by the member above, so it has to stay declared after it: members
    // are initialised in the order of their declaration.
    const CGraphic bluePlain{blue.Get(), GraphicId{}};
};

// Adding is keyed by content. A second graphic with equal pixels and mask finds the stored entry
// and changes nothing, even after the job was saved and opened again.
TEST_F(JobFileGraphics, TheSamePictureAndMaskTwiceGiveOneKeyAndOneWrite)
{
    OpenSavedJob(path);
    // Cleared so that the flag checked below can come from AddGraphic alone.
    backEnd.SetModified(false);
    const QString key = backEnd.AddGraphic(bluePlain, QString());
    // A key is a 16-byte digest as base64 text without padding: 128 bits at 6 per character need
    // 22 characters.
    EXPECT_EQ(key.size(), 22);
    EXPECT_EQ(key, backEnd.ComputeGraphicKey(bluePlain));
    EXPECT_TRUE(backEnd.IsModified());
    SaveCloseAndOpen(path);
    // A new image object with the same pixels, which shows that the key does not depend on the
    // object's identity.
    const CGraphic again(testpictures::Solid(qRgb(0, 0, 255), 40, 30).Get(), GraphicId{});
    EXPECT_EQ(backEnd.AddGraphic(again, QStringLiteral("other.png")), key);
    EXPECT_FALSE(backEnd.IsModified());
    // The first entry wins: "other.png", given with the second add, does not replace the empty
    // source.
    EXPECT_EQ(backEnd.GetGraphicSource(key), QString());
    // The same pixels with a mask colour are another graphic, so the mask has to be part of what
    // is hashed.
    const CGraphic otherMask(blue.Get(), 0x0000FF, GraphicId{});
    EXPECT_NE(backEnd.AddGraphic(otherMask, QString()), key);
    EXPECT_EQ(backEnd.GetGraphicKeys().size(), 2);
}

// The list and links streams are compared with bytes built independently, then with themselves
// after a second save, so neither reading nor writing may reorder or lose anything.
TEST_F(JobFileGraphics, TheListKeepsTheSourceInItsFirstTextAndRoundTripsByteForByte)
{
    OpenSavedJob(path);
    const QString key = backEnd.AddGraphic(bluePlain, QStringLiteral("logo.png"));
    // A link ties the name "img" to the graphic that owns it. It goes to its own stream, not into
    // the list.
    backEnd.GetGraphicLinks().SetOwner(QStringLiteral("img"), key);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    EXPECT_EQ(StreamOf(path, kList), OneEntryListStream(key, QStringLiteral("logo.png")));
    EXPECT_EQ(StreamOf(path, kLinks), OneLinkLinksStream(QStringLiteral("img"), key));

    const FileStreams first = ReadFileStreams(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetGraphicKeys(), QStringList{key});
    EXPECT_EQ(backEnd.GetGraphicSource(key), QStringLiteral("logo.png"));
    EXPECT_EQ(backEnd.GetGraphicLinks().GetOwner(QStringLiteral("img")), CObjectID(key));
    // Nothing was changed since the open, so the job is marked modified by hand before it is saved
    // again.
    backEnd.SetModified();
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams second = ReadFileStreams(path);
    // at() throws when a stream is missing, so a lost stream cannot pass as two equal empty ones.
    for (const QString& name : {kList, kLinks, StreamNameOf(key)})
        EXPECT_EQ(second.at(name), first.at(name)) << name.toStdString();
}

TEST_F(JobFileGraphics, AListOfAnotherVersionFailsTheOpen)
{
    MakeSavedJob(path);
    FileStreams streams = ReadFileStreams(path);
    // The bytes 00 02 are the little-endian word 0x0200 in the place of the list's version. The
    // stream ends there, so the open has to fail on the version or on the missing rest.
    streams[kList] = QByteArray::fromHex("0002");
    WriteFileStreams(path, streams);
    EXPECT_THROW(backEnd.OpenJob(path, 0), CMyException);
    // A failed open must not leave a half-read job behind.
    EXPECT_FALSE(backEnd.IsOpen());
}

// A missing storage counts as an empty list, unlike a list of the wrong version, which fails the
// open.
TEST_F(JobFileGraphics, AFileWithoutGraphicsOpensWithNone)
{
    MakeSavedJobWithout(path, QStringLiteral("@Graphics"));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_TRUE(backEnd.GetGraphicKeys().isEmpty());
}

// The second argument of GetGraphic chooses the picture: true gives the full bitmap, false the
// small draft stored before it.
TEST_F(JobFileGraphics, AStoredGraphicGivesItsDraftAndItsFullBitmap)
{
    OpenSavedJob(path);
    const QString key = backEnd.AddGraphic(bluePlain, QString());
    SaveCloseAndOpen(path);
    const CGraphicEntry full = backEnd.GetGraphic(key, true);
    EXPECT_EQ(WidthOf(full.Graphic), 40);
    // Without a source there is no file to name, so the name and the path both stay empty.
    EXPECT_EQ(full.Name, QString());
    EXPECT_EQ(full.Path, QString());
    const CGraphicEntry draft = backEnd.GetGraphic(key, false);
    ASSERT_EQ(draft.Graphic.GetKind(), CGraphic::Bitmap);
    // The draft's exact width is not fixed here, just that there is a picture in it.
    EXPECT_GT(WidthOf(draft.Graphic), 0);
}

TEST_F(JobFileGraphics, AMaskBitmapGraphicReadsBackWithItsMask)
{
    OpenSavedJob(path);
    const ComPtr<qyvImage::IImage> mask = testpictures::Solid(qRgb(200, 200, 200), 40, 30);
    // kNoColor leaves the mask bitmap as the graphic's sole mask.
    const CGraphic graphic(blue.Get(), CGraphic::kNoColor, mask.Get(), GraphicId{});
    const QString key = backEnd.AddGraphic(graphic, QString());
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The stream opens with its schema as a little-endian word, so 00 02 is 0x0200, the schema
    // raised for a mask bitmap.
    EXPECT_TRUE(StreamOf(path, StreamNameOf(key)).startsWith(QByteArray::fromHex("0002")));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const CGraphicEntry read = backEnd.GetGraphic(key, true);
    ASSERT_EQ(read.Graphic.GetKind(), CGraphic::Bitmap);
    EXPECT_TRUE(read.Graphic.GetMask());
}

// A bitmap with a source is split: the draft stays in the job, the full picture lives in the file.
// Losing the file therefore costs the full picture but neither the draft nor the name.
TEST_F(JobFileGraphics, AGraphicWithASourceReadsItsFileWithBitmapsAndIsEmptyWhenTheFileIsGone)
{
    const QString file = WritePictureFile(QStringLiteral("logo.png"));
    OpenSavedJob(path);
    const QString key = backEnd.AddGraphic(bluePlain, QStringLiteral("logo.png"));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // Only the draft is kept: the full length in the stream is 0.
    EXPECT_TRUE(StreamOf(path, StreamNameOf(key)).endsWith(QByteArray(4, '\0')));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The bare source name is resolved to the file beside the job.
    EXPECT_EQ(backEnd.GetGraphicSourcePath(key), file);
    const CGraphicEntry full = backEnd.GetGraphic(key, true);
    // The width is 30 and not the 40 of the added picture, so the bitmap came from the file. The
    // file's content is not checked against the key.
    EXPECT_EQ(WidthOf(full.Graphic), 30);
    EXPECT_EQ(full.Name, QStringLiteral("logo.png"));
    EXPECT_EQ(full.Path, file);

    ASSERT_TRUE(QFile::remove(file));
    // Opened afresh, so that the reads below belong to a job that was opened after the file had
    // gone.
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // A missing file gives an empty graphic and not a failure, so callers have to check the kind.
    EXPECT_EQ(backEnd.GetGraphic(key, true).Graphic.GetKind(), CGraphic::Empty);
    const CGraphicEntry draft = backEnd.GetGraphic(key, false);
    EXPECT_EQ(draft.Graphic.GetKind(), CGraphic::Bitmap);
    EXPECT_EQ(draft.Name, QStringLiteral("logo.png"));
}

// The split between job and file is for bitmaps. A vector keeps all its bytes in the stream even
// with a source, so the missing file does no harm and the source serves as the name alone.
TEST_F(JobFileGraphics, AVectorWithASourceIsReadFromItsStream)
{
    OpenSavedJob(path);
    const QByteArray drawing("<svg width='3'/>");
    const CGraphic graphic(testpictures::Drawing(drawing).Get(), GraphicId{});
    const QString key = backEnd.AddGraphic(graphic, QStringLiteral("missing.svg"));
    SaveCloseAndOpen(path);
    const CGraphicEntry read = backEnd.GetGraphic(key, true);
    ASSERT_EQ(read.Graphic.GetKind(), CGraphic::Vector);
    EXPECT_EQ(testpictures::SavedDrawing(read.Graphic.GetVector()), drawing);
    EXPECT_EQ(read.Name, QStringLiteral("missing.svg"));
}

// A text that is no key in the list is taken as a file path, which lets one call serve both stored
// graphics and plain files.
TEST_F(JobFileGraphics, AnUnknownKeyIsAFileGraphic)
{
    const QString file = WritePictureFile(QStringLiteral("beside.png"));
    OpenSavedJob(path);
    const CGraphicEntry read = backEnd.GetGraphic(file, true);
    EXPECT_EQ(WidthOf(read.Graphic), 30);
    EXPECT_EQ(read.Path, file);
}

// Checks on real files the order that the candidate list gives: the path as written, then the
// search paths, then the places beside the job.
TEST_F(JobFileGraphics, ASourceIsFoundInTheSearchPathsThenBesideTheJob)
{
    OpenSavedJob(path);
    // QImage::save makes no folders, so both have to exist before pictures are written into them.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("pics")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("job#graphics")));
    const QString inGraphics = WritePictureFile(QStringLiteral("job#graphics/logo.png"));
    // The folder C:\old does not hold the file, so the bare name is looked up and found in the
    // folder named after the title, "job".
    EXPECT_EQ(backEnd.LocateGraphicFile(QStringLiteral("C:\\old\\logo.png")), inGraphics);
    SetImagePaths(ImagePathKind::Graphics, kApplicationPaths, {QStringLiteral("@\\pics")});
    // The search paths are a setting outside the job and would reach later tests, so the guard
    // empties them even when this test ends early.
    const auto forget = qScopeGuard([] { SetImagePaths(ImagePathKind::Graphics, kApplicationPaths, {}); });
    const QString inPics = WritePictureFile(QStringLiteral("pics/logo.png"));
    EXPECT_EQ(backEnd.LocateGraphicFile(QStringLiteral("logo.png")), inPics);
    // An absolute path that exists wins over the search path, although pics holds a file of the
    // same name by now.
    EXPECT_EQ(backEnd.LocateGraphicFile(inGraphics), inGraphics);
    EXPECT_EQ(backEnd.LocateGraphicFile(QStringLiteral("none.png")), QString());
}

TEST_F(JobFileGraphics, ARemovedGraphicLosesItsEntryAndItsStream)
{
    OpenSavedJob(path);
    const QString key = backEnd.AddGraphic(bluePlain, QString());
    SaveCloseAndOpen(path);
    backEnd.SetModified(false);
    // An unknown key is ignored, and the job must not become modified by it.
    backEnd.RemoveGraphic(QStringLiteral("NoSuchGraphicKey000000"));
    EXPECT_FALSE(backEnd.IsModified());
    backEnd.RemoveGraphic(key);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.GetGraphicKeys().isEmpty());
    // Asking for the source of a removed key gives an empty text, just as for a graphic without a
    // source.
    EXPECT_EQ(backEnd.GetGraphicSource(key), QString());
    ASSERT_TRUE(backEnd.Save());
    // The streams are read from the file itself, after the job has been closed.
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(ReadFileStreams(path).count(StreamNameOf(key)), 0u);
}

// The add has to fail before the list is touched; otherwise the job would name a graphic whose
// stream was never written.
TEST_F(JobFileGraphics, AddingToAReadOnlyJobFailsAndRecordsNothing)
{
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, CTheDocumentQZH::kOpenReadOnly));
    EXPECT_NE(FailureOf([&] { backEnd.AddGraphic(bluePlain, QString()); }), S_OK);
    EXPECT_TRUE(backEnd.GetGraphicKeys().isEmpty());
}

// A cancelled save must undo neither the new list entry nor the stream written for it, since both
// were there before the save began.
TEST_F(JobFileGraphics, AGraphicAddedBeforeACancelledSaveIsKeptByTheNextSave)
{
    OpenSavedJob(path);
    const QString key = backEnd.AddGraphic(bluePlain, QString());
    {
        // Cancels the save for as long as it lives. The block ends it, so that the later save can
        // go through.
        CancellingUser user;
        ASSERT_EQ(FailureOf([&] { backEnd.Save(); }), E_ABORT);
    }
    // The stream agrees with the list at once, before any save.
    EXPECT_EQ(WidthOf(backEnd.GetGraphic(key, true).Graphic), 40);
    SaveCloseAndOpen(path);
    EXPECT_EQ(backEnd.GetGraphicKeys(), QStringList{key});
    EXPECT_EQ(WidthOf(backEnd.GetGraphic(key, true).Graphic), 40);
}

// The counterpart for removal: a cancelled save must not bring the entry or its stream back,
// neither in the open job nor in the file saved next.
TEST_F(JobFileGraphics, AGraphicRemovedBeforeACancelledSaveStaysRemoved)
{
    OpenSavedJob(path);
    const QString key = backEnd.AddGraphic(bluePlain, QString());
    SaveCloseAndOpen(path);
    backEnd.RemoveGraphic(key);
    {
        CancellingUser user;
        ASSERT_EQ(FailureOf([&] { backEnd.Save(); }), E_ABORT);
    }
    // The save inside this helper is the first to succeed after the removal.
    SaveCloseAndOpen(path);
    EXPECT_TRUE(backEnd.GetGraphicKeys().isEmpty());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(ReadFileStreams(path).count(StreamNameOf(key)), 0u);
}

// A save drops keys that image fields have let go. No image field ever named this one, so it stays
// even when the subject's field is cleared and nothing names it any more.
TEST_F(JobFileGraphics, AKeyNamedOnlyByASubjectFieldSurvivesEverySave)
{
    OpenSavedJob(path);
    DetailFieldSet fields = backEnd.GetDetailFieldSet();
    DetailFieldDef picture;
    picture.Name = QStringLiteral("Graphic Under Test");
    picture.Type = DetailFieldGraphic;
    fields.ItemFields.Add(picture);
    backEnd.SetDetailFieldSet(fields);
    // The id is taken from the job's own field set, after the field has been handed over, because
    // the values below are stored under it.
    picture.Id = backEnd.GetDetailFieldSet().ItemFields.GetByName(picture.Name).Id;
    const QString key = backEnd.AddGraphic(bluePlain, QString());
    CItemRecord subject;
    subject.SubjectID = QStringLiteral("Subject00000000000001");
    subject.Details.SetValue(picture.Id, oleauto::Variant(key));
    backEnd.GetEntities().Subjects.Add(subject);
    backEnd.SetModified();
    ASSERT_TRUE(backEnd.Save());
    EXPECT_EQ(backEnd.GetGraphicKeys(), QStringList{key});
    // An empty variant clears the field. From here on no field names the key.
    backEnd.GetEntities().Subjects.SetDetailValue(subject.SubjectID, picture.Id, oleauto::Variant());
    backEnd.SetModified();
    ASSERT_TRUE(backEnd.Save());
    // Not being named is not enough to be dropped: the key was never one that an image gave up.
    EXPECT_EQ(backEnd.GetGraphicKeys(), QStringList{key});
    SaveCloseAndOpen(path);
    EXPECT_EQ(backEnd.GetGraphicKeys(), QStringList{key});
}

// Two images and a subject share two graphics, and each save is checked after one more name is
// gone. A graphic goes when its last name is an image's and is cleared, and stays while another
// image or a subject still names it.
TEST_F(JobFileGraphics, ClearingTheLastImageFieldThatNamesAGraphicDropsItAtTheSaveUnlessASubjectNamesIt)
{
    OpenSavedJob(path);
    DetailFieldSet fields = backEnd.GetDetailFieldSet();
    DetailFieldDef imagePicture;
    imagePicture.Name = QStringLiteral("Image Graphic");
    imagePicture.Type = DetailFieldGraphic;
    fields.ImageFields.Add(imagePicture);
    DetailFieldDef subjectPicture = imagePicture;
    subjectPicture.Name = QStringLiteral("Subject Graphic");
    fields.ItemFields.Add(subjectPicture);
    backEnd.SetDetailFieldSet(fields);
    // Each field is found by name in its own level; the two ids are then used for images and for
    // subjects respectively.
    const CObjectID imageField = backEnd.GetDetailFieldSet().ImageFields.GetByName(imagePicture.Name).Id;
    const CObjectID subjectField = backEnd.GetDetailFieldSet().ItemFields.GetByName(subjectPicture.Name).Id;
    const QString dropped = backEnd.AddGraphic(bluePlain, QString());
    const ComPtr<qyvImage::IImage> red = testpictures::Solid(qRgb(255, 0, 0), 40, 30);
    const QString kept = backEnd.AddGraphic(CGraphic(red.Get(), GraphicId{}), QString());
    const CObjectID first = backEnd.InsertImage(kGroupImages, -1, NewImageData(), 0, ImageColorSettings());
    const CObjectID second = backEnd.InsertImage(kGroupImages, -1, NewImageData(), 0, ImageColorSettings());
    backEnd.SetImageDetailValue(first, imageField, oleauto::Variant(dropped));
    backEnd.SetImageDetailValue(second, imageField, oleauto::Variant(dropped));
    // Overwrites the value set two lines above. The first image now names "kept" and the second
    // "dropped", while "dropped" has already been let go once.
    backEnd.SetImageDetailValue(first, imageField, oleauto::Variant(kept));
    CItemRecord subject;
    subject.SubjectID = QStringLiteral("Subject00000000000001");
    subject.Details.SetValue(subjectField, oleauto::Variant(kept));
    backEnd.GetEntities().Subjects.Add(subject);
    ASSERT_TRUE(backEnd.Save());
    // Both stay: "dropped" through the second image, "kept" through the first image and the
    // subject.
    ASSERT_EQ(backEnd.GetGraphicKeys().size(), 2);

    // Takes "kept" from its last image. The subject still names it, so this save must leave it
    // alone.
    backEnd.SetImageDetailValue(first, imageField, oleauto::Variant());
    ASSERT_TRUE(backEnd.Save());
    EXPECT_EQ(backEnd.GetGraphicKeys().size(), 2) << "the second image still names it";
    // Takes "dropped" from its last image, and no subject names it, so the next save removes its
    // entry and its stream.
    backEnd.SetImageDetailValue(second, imageField, oleauto::Variant());
    ASSERT_TRUE(backEnd.Save());
    EXPECT_EQ(backEnd.GetGraphicKeys(), QStringList{kept});
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams streams = ReadFileStreams(path);
    EXPECT_EQ(streams.count(StreamNameOf(dropped)), 0u);
    EXPECT_EQ(streams.count(StreamNameOf(kept)), 1u);
}

// Which remembered keys a save removes: only those that no graphic field names any more.
struct DropCase {
    const char* name;
    // Keys that are candidates for removal. A key outside this set is never dropped, whoever names
    // it or not.
    std::set<QString> remembered;
    // Keys that image fields name at the time of the save.
    std::set<QString> imageKeys;
    // Keys named by the other levels: the job, its folders, families and subjects.
    std::set<QString> objectKeys;
    std::vector<QString> dropped;
};

void PrintTo(const DropCase& c, std::ostream* os)
{
    *os << c.name;
}

// Tests the choice alone, on plain sets and without a job.
class UnreferencedGraphicKeys : public ::testing::TestWithParam<DropCase> {};

TEST_P(UnreferencedGraphicKeys, AreTheRememberedKeysNoFieldNames)
{
    const DropCase& c = GetParam();
    EXPECT_EQ(jobfile::UnreferencedGraphicKeys(c.remembered, c.imageKeys, c.objectKeys), c.dropped);
}

// The second case shows the rule at work: a and b are remembered, an image names b, so a alone is
// dropped. In the third, a name at another level is enough to keep a.
INSTANTIATE_TEST_SUITE_P(
    , UnreferencedGraphicKeys,
    ::testing::Values(DropCase{"StillNamedByAnImage", {"a"}, {"a"}, {}, {}},
                      DropCase{"NoLongerNamedAnywhere", {"a", "b"}, {"b"}, {}, {"a"}},
                      DropCase{"StillNamedByAnotherLevel", {"a"}, {}, {"a"}, {}},
                      DropCase{"NeverRememberedIsNeverDropped", {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder, family or subject record of the id whose field names the key.
template <class Record>
Record RecordNaming(CObjectID Record::*idMember, const char* id, const CObjectID& field, const char* key)
{
    Record record;
    // The id member has another name in each record type, so the caller passes it as a member
    // pointer.
    record.*idMember = CObjectID(QString::fromLatin1(id));
    record.Details.SetValue(field, oleauto::Variant(QString::fromLatin1(key)));
    return record;
}

// The job, every folder, every family and every subject are walked for their graphic fields.
TEST(CollectObjectGraphicKeys, AreTheGraphicFieldsOfEveryLevelButTheImages)
{
    DetailFieldDef picture;
    picture.Name = QStringLiteral("Picture");
    picture.Type = DetailFieldGraphic;
    picture.Id = CObjectID(QStringLiteral("PictureField0000000001"));
    // The type is left at its default, so this field must not count as a graphic, even though it
    // holds a text just as a graphic field does.
    DetailFieldDef text;
    text.Name = QStringLiteral("Text");
    text.Id = CObjectID(QStringLiteral("TextField0000000000001"));
    JobFileEntities entities;
    // Each of the four levels gets both fields under the same ids, so a value is told apart by the
    // type of its field. The image fields stay empty, as that level is not part of the walk.
    for (DetailFields* fields : {&entities.FieldSet.JobFields, &entities.FieldSet.FolderFields,
                                 &entities.FieldSet.FamilyFields, &entities.FieldSet.ItemFields}) {
        fields->Add(picture);
        fields->Add(text);
    }
    entities.JobDetails.SetValue(picture.Id, oleauto::Variant(QStringLiteral("job")));
    entities.JobDetails.SetValue(text.Id, oleauto::Variant(QStringLiteral("not a graphic")));
    entities.Folders.Add(RecordNaming(&CFolderData::FolderID, "Folder0000000000000001", picture.Id, "folder"));
    entities.Families.Add(RecordNaming(&CFamilyData::FamilyID, "Family0000000000000001", picture.Id, "family"));
    entities.Subjects.Add(RecordNaming(&CItemRecord::SubjectID, "Subject000000000000001", picture.Id, "subject"));
    // A subject that has the field but no value. It must add nothing, not even an empty key.
    CItemRecord unnamed;
    unnamed.SubjectID = CObjectID(QStringLiteral("Subject000000000000002"));
    entities.Subjects.Add(unnamed);

    // Each level uses its own text as the key, so a level left out of the walk shows by name in
    // the failure.
    EXPECT_EQ(jobfile::CollectObjectGraphicKeys(entities),
              (std::set<QString>{QStringLiteral("family"), QStringLiteral("folder"), QStringLiteral("job"),
                                 QStringLiteral("subject")}));
}

} // namespace
