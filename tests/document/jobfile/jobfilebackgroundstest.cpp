// The backgrounds of a job file: the "@Backgrounds" storage with its table, its links and
// one bitmap element per background.
#include "jobfiletest.h"

#include "document/subjects/bitmapblock.h"
#include "foundation/failureof.h"
#include "foundation/testpictures.h"


namespace {

// Exercises adding, finding, removing and reloading a job's backgrounds, and compares what reaches
// the file. A background is known by its key, which is also its id, and the key names the stream
// that holds its bitmap. The tests watch three things that have to agree: the table of keys and
// codes, the links from images to backgrounds, and the bitmap elements. Most go through a save,
// close and open; the raw streams are read while the job is closed.
const QString kList = QStringLiteral("@Backgrounds/@List");
const QString kLinks = QStringLiteral("@Backgrounds/@Links");

QString ElementOf(const QString& key)
{
    // The key is not used as the stream name directly; it goes through MakeElementName first, so
    // tests that look for an element must do the same.
    return QStringLiteral("@Backgrounds/") + MakeElementName(key);
}

using testfailure::FailureOf;

class JobFileBackgrounds : public JobFileTest {
protected:
    JobFileBackgrounds() { testpictures::RegisterEngines(); }

    const QString path = PathOf(QStringLiteral("job.qzh"));
    // The two pictures differ in colour and in size, so they get different keys, and a width of 40
    // after a reload proves that the blue one came back.
    const ComPtr<qyvImage::IImage> blue = testpictures::Solid(qRgb(0, 0, 255), 40, 30);
    const ComPtr<qyvImage::IImage> green = testpictures::Solid(qRgb(0, 255, 0), 20, 10);
};

TEST_F(JobFileBackgrounds, AnAddedBackgroundIsNamedByTheKeyOfItsBitmap)
{
    OpenSavedJob(path);
    // Clears the flag first, so that the check below shows that adding a background sets it.
    backEnd.SetModified(false);
    // Without a given key, the key is made from the bitmap: 22 characters that serve as the id as
    // well. The code is only a label kept beside it.
    const CObjectID id = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    EXPECT_EQ(id.size(), 22);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetBackgrounds(), std::vector<CObjectID>{id});
    EXPECT_EQ(backEnd.GetBackgroundCode(id), QStringLiteral("blue.jpg"));
    EXPECT_EQ(backEnd.GetBackgroundKey(id), id);
    EXPECT_EQ(backEnd.FindBackgroundByKey(id), id);
    EXPECT_EQ(backEnd.FindBackgroundByCode(QStringLiteral("blue.jpg")), id);
    // The search by code is case-sensitive, so the capital form finds nothing and gives an empty
    // id.
    EXPECT_EQ(backEnd.FindBackgroundByCode(QStringLiteral("BLUE.JPG")), CObjectID());
    EXPECT_EQ(backEnd.GetBackgroundKeyMap(), (CTheDocumentImpl::BackgroundKeyMap{{id, id}}));
}

TEST_F(JobFileBackgrounds, KeysAndCodesOfNoBackgroundAreEmpty)
{
    OpenSavedJob(path);
    backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    // It has the 22 characters of a real key, so the lookups fail because the key is not in the
    // table and not because of its length.
    const CObjectID unknown = QStringLiteral("NoSuchBackgroundKey123");
    EXPECT_EQ(backEnd.FindBackgroundByKey(unknown), CObjectID());
    EXPECT_EQ(backEnd.GetBackgroundKey(unknown), QString());
    EXPECT_EQ(backEnd.GetBackgroundCode(unknown), QString());
    EXPECT_FALSE(backEnd.GetBackgroundBitmap(unknown, 0));
    EXPECT_FALSE(backEnd.LoadBackgroundBitmap(unknown));
}

TEST_F(JobFileBackgrounds, AKnownKeyGivesTheBackgroundAndWritesNothing)
{
    OpenSavedJob(path);
    const CObjectID id = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams saved = ReadFileStreams(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The given key decides: it is already in the table, so the green bitmap and the new code are
    // both ignored and the existing id comes back.
    EXPECT_EQ(backEnd.AddBackground(green.Get(), QStringLiteral("other.jpg"), id), id);
    // Here no key is given, but the same blue bitmap leads to the same key, so this too ends at
    // the existing background, which keeps the code "blue.jpg".
    EXPECT_EQ(backEnd.AddBackground(blue.Get(), QStringLiteral("again.jpg"), std::nullopt), id);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetBackgroundCode(id), QStringLiteral("blue.jpg"));
    ASSERT_TRUE(backEnd.CloseJob());
    // Compares every stream of the file, so even a rewritten table or a second bitmap element
    // would be noticed.
    EXPECT_EQ(ReadFileStreams(path), saved);
}

TEST_F(JobFileBackgrounds, TheTableAndTheLinksAreWrittenInTheirListForms)
{
    OpenSavedJob(path);
    // A key passed in is taken as it is, which lets the expected table and links be built from the
    // short "k1".
    backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), QStringLiteral("k1"));
    backEnd.GetBackgroundMap().SetOwner(QStringLiteral("img"), QStringLiteral("k1"));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    EXPECT_EQ(StreamOf(path, kList), OneEntryListStream(QStringLiteral("k1"), QStringLiteral("blue.jpg")));
    EXPECT_EQ(StreamOf(path, kLinks), OneLinkLinksStream(QStringLiteral("img"), QStringLiteral("k1")));
    // Just the first two bytes are compared, as the rest depends on the encoded bitmap.
    EXPECT_TRUE(StreamOf(path, ElementOf(QStringLiteral("k1"))).startsWith(QByteArray::fromHex("0001")));
}

TEST_F(JobFileBackgrounds, TheBackgroundsRoundTripByteForByte)
{
    OpenSavedJob(path);
    const CObjectID blueId = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    const CObjectID greenId = backEnd.AddBackground(green.Get(), QStringLiteral("green.jpg"), std::nullopt);
    // Links an image to the second background, so that the links stream has an entry to bring
    // back.
    backEnd.GetBackgroundMap().SetOwner(QStringLiteral("img"), greenId);
    SaveCloseAndOpen(path);
    EXPECT_EQ(backEnd.GetBackgroundCode(blueId), QStringLiteral("blue.jpg"));
    EXPECT_EQ(backEnd.GetBackgroundMap().GetOwner(QStringLiteral("img")), greenId);
    std::int32_t width = 0;
    ASSERT_TRUE(backEnd.LoadBackgroundBitmap(blueId));
    EXPECT_EQ(backEnd.LoadBackgroundBitmap(blueId)->GetWidth(&width), S_OK);
    EXPECT_EQ(width, 40);
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams first = ReadFileStreams(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // Nothing was changed since the job was opened, so it is marked modified by hand to make the
    // second save one of a changed job.
    backEnd.SetModified();
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams second = ReadFileStreams(path);
    // Limited to the table, the links and the two bitmap elements; the other streams of the job
    // are not part of this promise.
    for (const QString& name : {kList, kLinks, ElementOf(blueId), ElementOf(greenId)})
        EXPECT_EQ(second.at(name), first.at(name)) << name.toStdString();
}

TEST_F(JobFileBackgrounds, EqualCodesFindTheFirstKeyInIdOrder)
{
    OpenSavedJob(path);
    // "zeta" goes in before "alpha", so finding "alpha" shows that the order of ids decides and
    // not the order of adding.
    backEnd.AddBackground(blue.Get(), QStringLiteral("same"), QStringLiteral("zeta"));
    backEnd.AddBackground(green.Get(), QStringLiteral("same"), QStringLiteral("alpha"));
    EXPECT_EQ(backEnd.FindBackgroundByCode(QStringLiteral("same")), CObjectID(QStringLiteral("alpha")));
    EXPECT_EQ(backEnd.GetBackgrounds(), (std::vector<CObjectID>{QStringLiteral("alpha"), QStringLiteral("zeta")}));
}

TEST_F(JobFileBackgrounds, AFileWithoutBackgroundsOpensWithNone)
{
    MakeSavedJobWithout(path, QStringLiteral("@Backgrounds"));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_TRUE(backEnd.GetBackgrounds().empty());
    EXPECT_FALSE(backEnd.GetBackgroundBitmap(QStringLiteral("any"), 0));
}

TEST_F(JobFileBackgrounds, ABackgroundAddedAndNotSavedIsNotInTheFile)
{
    OpenSavedJob(path);
    const CObjectID id = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    // Closing without a save drops the added background: neither its element nor its table entry
    // may turn up in the file.
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(ReadFileStreams(path).count(ElementOf(id)), 0u);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_TRUE(backEnd.GetBackgrounds().empty());
}

TEST_F(JobFileBackgrounds, TheDraftIsHandedOutByKind)
{
    OpenSavedJob(path);
    const CObjectID id = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    EXPECT_TRUE(backEnd.GetBackgroundBitmap(id, 0));
    EXPECT_TRUE(backEnd.GetBackgroundBitmap(id, 2));
    EXPECT_TRUE(backEnd.GetBackgroundBitmap(id, 4));
    // Kinds 0, 2 and 4 hand out a draft, while 1 and 3 raise E_UNEXPECTED even though the
    // background exists.
    for (const std::int32_t kind : {1, 3})
        EXPECT_EQ(FailureOf([&] { backEnd.GetBackgroundBitmap(id, kind); }), E_UNEXPECTED) << kind;
}

TEST_F(JobFileBackgrounds, AMissingElementCannotBeFoundAndGivesNoDraft)
{
    OpenSavedJob(path);
    const CObjectID id = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    ComPtr<IStorage> storage;
    ASSERT_EQ(backEnd.GetRootStorage()->OpenStorage(u"@Backgrounds", STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                                    storage.ReleaseAndGetAddressOf()),
              S_OK);
    // Removes the bitmap behind the back end's back, so its table still lists the id while the
    // element is gone.
    ASSERT_EQ(CTheDocumentQZH::DestroyElement(storage.Get(), MakeElementName(id)), S_OK);
    // The storage was opened for exclusive use and has to be released before the back end can open
    // it again to look for the element.
    storage.Reset();
    // The two readers differ here: loading the bitmap raises an error, while asking for the draft
    // just gives nothing.
    EXPECT_EQ(FailureOf([&] { backEnd.LoadBackgroundBitmap(id); }), E_CANNOT_FIND_IMAGE_FILE);
    EXPECT_FALSE(backEnd.GetBackgroundBitmap(id, 0));
}

TEST_F(JobFileBackgrounds, ABackgroundAddedBeforeACancelledSaveIsKeptByTheNextSave)
{
    OpenSavedJob(path);
    const CObjectID id = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    {
        // The block ends the cancelling before the next save, which has to run through.
        CancellingUser user;
        ASSERT_EQ(FailureOf([&] { backEnd.Save(); }), E_ABORT);
    }
    // The element agrees with the table at once, before any save.
    EXPECT_TRUE(backEnd.GetBackgroundBitmap(id, 0));
    SaveCloseAndOpen(path);
    EXPECT_EQ(backEnd.GetBackgrounds(), std::vector<CObjectID>{id});
    EXPECT_TRUE(backEnd.LoadBackgroundBitmap(id));
}

TEST_F(JobFileBackgrounds, ABackgroundRemovedBeforeACancelledSaveStaysRemoved)
{
    OpenSavedJob(path);
    const CObjectID id = backEnd.AddBackground(blue.Get(), QStringLiteral("blue.jpg"), std::nullopt);
    // The background must be in the file before it is removed; otherwise the last check would pass
    // without any element having been deleted.
    SaveCloseAndOpen(path);
    backEnd.RemoveBackground(id);
    EXPECT_TRUE(backEnd.GetBackgrounds().empty());
    {
        CancellingUser user;
        ASSERT_EQ(FailureOf([&] { backEnd.Save(); }), E_ABORT);
    }
    SaveCloseAndOpen(path);
    EXPECT_TRUE(backEnd.GetBackgrounds().empty());
    ASSERT_TRUE(backEnd.CloseJob());
    // An empty table is not enough: the bitmap element itself must have left the file, or it would
    // stay there with nothing pointing to it.
    EXPECT_EQ(ReadFileStreams(path).count(ElementOf(id)), 0u);
}

} // namespace
