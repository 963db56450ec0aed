// The document's image commands over a stand-in back end: editing images with the outside
// editor, the routing of the lookup, previews and export commands, and an undo or redo whose
// restore fails.

#include "../testbackends.h"
#include "shell/imageeditingsupport.h"

#include "document/filecommandhost.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "imaging/engine.h"
#include "shell/imageeditor.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editingtest;

// An image either has a file, which may be missing, or has none and exists only as a picture to be
// rendered.
struct StandInImage {
    QString stored;   // the path the job keeps
    QString located;  // where the file is now; empty when it cannot be found
    bool hasFile = true;
    QRgb rendered = qRgb(0, 0, 0);
};

// Images by id, and a log of what the commands asked of the back end.
class ImageCommandsBackEnd final : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    // This and the path lookups throw for an id the test has not added, so an unexpected id cannot
    // pass unnoticed.
    bool HasImageFile(const CObjectID& image) override { return images.at(image).hasFile; }
    QString GetImagePathFilename(const CObjectID& image) override { return images.at(image).stored; }
    QString LocateImageFile(const CObjectID& image) override { return images.at(image).located; }
    ImageBitmap GetImageRenderedBitmap(const CObjectID& image) override
    {
        calls.push_back("rendered " + image.toStdString());
        return ImageOf(Filled(4, 3, images.at(image).rendered));
    }
    void UpdateImageFromFile(const CObjectID& image, const ImageBitmap& bitmap) override
    {
        calls.push_back("update " + image.toStdString());
        // The picture is kept as pixels, so a test can compare what was taken back with what the
        // editor wrote.
        updated[image] = PictureOf(bitmap.Get());
    }
    void AddImageRetouch(const CObjectID& image) override { calls.push_back("retouch " + image.toStdString()); }

    // An id not seen before gets a default key, which is therefore what an undo restores for an
    // image that was never keyed.
    ImageChromaKey GetImageChromaKey(const CObjectID& image) override { return keys[image]; }
    void SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key) override
    {
        // Throws before storing, so a failed change leaves the old key in place.
        if (image == failing)
            throw CMyException(E_FAIL, "SetImageChromaKey", __FILE__, __LINE__);
        keys[image] = key;
    }

    bool CanFindImage() override { return true; }
    bool FindImage() override
    {
        calls.push_back("find");
        return true;
    }
    bool CanEditDraftSize() override { return true; }
    bool EditDraftSize(std::int32_t imageSet) override
    {
        calls.push_back("previews " + std::to_string(imageSet));
        return true;
    }

    std::map<CObjectID, StandInImage> images;
    std::map<CObjectID, QImage> updated;
    std::map<CObjectID, ImageChromaKey> keys;
    CObjectID failing;
    std::vector<std::string> calls;
};

class MainWindowHost final : public FileCommandHost {
public:
    QWidget* GetMainWindow() override { return &window; }
    void SetCaptionSuffix(const QString&) override {}
    void AddToRecentFileList(const QString&) override {}
    void RemoveFromRecentFileList(const QString&) override {}
    QWidget window;
};

class ImageCommands : public ::testing::Test {
protected:
    ImageCommands()
    {
        qyvImage::RegisterImagingEngine();
        document.SetImpl(backEnd);
        document.SetFileCommandHost(&host);
        backEnd->open = true;
        host.window.show();
        // Messages are collected and answered with Ok instead of being shown, so no test waits for
        // a user.
        SetMessagePresenter([this](const UserMessage& message) {
            messages.push_back(message);
            return QMessageBox::Ok;
        });
    }
    // The presenter and the editor source are not owned by the fixture, but their callbacks refer
    // to it or to a test's local variables. They are taken out here, before those references could
    // be used after their targets are gone.
    ~ImageCommands() override
    {
        document.SetImpl(nullptr);
        SetMessagePresenter({});
        SetImageEditorProgramSource({});
    }

    // An image whose file is a real one of the test under the name.
    void AddFileImage(const char* id, const QString& name)
    {
        const QString path = files.filePath(name);
        EXPECT_TRUE(Filled(3, 2, qRgb(200, 10, 10)).save(path, "BMP"));
        // The stored path differs from the place where the file really is, so a test can tell
        // which of the two a command used.
        backEnd->images[CObjectID(id)] = {QStringLiteral("D:\\Photos\\") + name, path};
    }

    QTemporaryDir files;
    CTheDocument document{0};
    std::shared_ptr<ImageCommandsBackEnd> backEnd = std::make_shared<ImageCommandsBackEnd>(&document);
    MainWindowHost host;
    std::vector<UserMessage> messages;
};

TEST_F(ImageCommands, EditingOffersAProgramOnlyWhenOneIsNamed)
{
    SetImageEditorProgramSource([] { return QString(); });
    EXPECT_FALSE(document.CanEditImage());
    SetImageEditorProgramSource([] { return QStringLiteral("/usr/bin/editor"); });
    EXPECT_TRUE(document.CanEditImage());
}

TEST_F(ImageCommands, EveryChangedImageIsTakenBackAndRecordedAsARetouchInListOrder)
{
    FakeEditor editor(true);
    editor.SetReplacement(Filled(5, 5, qRgb(0, 90, 0)));
    SetImageEditorProgramSource([&] { return editor.Program(); });
    AddFileImage("A", QStringLiteral("a.bmp"));
    // An image without a file: the document has to render it into a temporary file before the
    // editor can open it.
    backEnd->images[CObjectID("B")] = {QString(), QString(), false, qRgb(1, 2, 3)};
    AddFileImage("C", QStringLiteral("c.bmp"));
    // Set up before the call, since EditImages is expected to have finished the whole edit by the
    // time it returns.
    ContinueWhen(&host.window, [&] { return editor.WaitUntilDone(); });

    // The list runs against the alphabetical order of the back end's map, so the calls can follow
    // it only if the list itself is walked.
    document.EditImages({CObjectID("C"), CObjectID("B"), CObjectID("A")});

    EXPECT_TRUE(messages.empty());
    const QStringList arguments = editor.Arguments();
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[0], backEnd->images[CObjectID("C")].located);
    EXPECT_TRUE(arguments[1].endsWith(QStringLiteral(".tif"))) << arguments[1].toStdString();
    EXPECT_EQ(arguments[2], backEnd->images[CObjectID("A")].located);
    // Rendering comes first, because the file must exist when the editor starts. Then each image
    // is taken back and recorded as a retouch before the next one is touched.
    EXPECT_EQ(backEnd->calls, (std::vector<std::string>{"rendered B", "update C", "retouch C", "update B",
                                                        "retouch B", "update A", "retouch A"}));
    for (const char* id : {"A", "B", "C"})
        EXPECT_EQ(backEnd->updated[CObjectID(id)], Filled(5, 5, qRgb(0, 90, 0))) << id;
}

TEST_F(ImageCommands, ImagesTheUserLeftAloneAreNotTakenBack)
{
    FakeEditor editor(false);
    SetImageEditorProgramSource([&] { return editor.Program(); });
    AddFileImage("A", QStringLiteral("a.bmp"));
    ContinueWhen(&host.window, [&] { return editor.WaitUntilDone(); });
    document.EditImages({CObjectID("A")});
    // The editor did start with the one file; it is the unchanged file that keeps the image from
    // being updated.
    EXPECT_EQ(editor.Arguments().size(), 1);
    EXPECT_TRUE(backEnd->calls.empty());
}

TEST_F(ImageCommands, OneMissingFileIsReportedByItsStoredPathAndNothingIsEdited)
{
    FakeEditor editor(true);
    SetImageEditorProgramSource([&] { return editor.Program(); });
    AddFileImage("A", QStringLiteral("a.bmp"));
    // This image has a file, but its location is empty, so it counts as missing. B has no location
    // either but is not reported, since it never had a file.
    backEnd->images[CObjectID("M")] = {QStringLiteral("D:\\Photos\\gone.jpg"), QString()};
    backEnd->images[CObjectID("B")] = {QString(), QString(), false};

    document.EditImages({CObjectID("A"), CObjectID("M"), CObjectID("B")});

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Cannot find bitmap image file D:\\Photos\\gone.jpg"));
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(messages[0].parent, &host.window);
    EXPECT_TRUE(editor.Arguments().isEmpty());
    // B was not even rendered, so the search for missing files is over before any work is done on
    // the other images.
    EXPECT_TRUE(backEnd->calls.empty());
}

struct RoutingCase {
    const char* name;
    unsigned int id;
    std::vector<std::string> calls;
};

class ImageCommandRouting : public ImageCommands, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(ImageCommandRouting, ReachesTheBackEndsOperation)
{
    ASSERT_TRUE(CTheDocument::IsImageCommand(GetParam().id));
    // Handled means true, even though the command's work is done by the back end.
    EXPECT_TRUE(document.OnImageCommand(GetParam().id));
    EXPECT_EQ(backEnd->calls, GetParam().calls);
}

// Two of the preview commands pass on the same -1, while 32880 passes -2 to tell itself apart.
INSTANTIATE_TEST_SUITE_P(Commands, ImageCommandRouting,
                         ::testing::Values(RoutingCase{"LookupImage", 35401, {"find"}},
                                           RoutingCase{"ImagePreviews", 32835, {"previews -1"}},
                                           RoutingCase{"GroupImagePreviews", 32881, {"previews -1"}},
                                           RoutingCase{"IndividualImagePreviews", 32880, {"previews -2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageCommands, TheExportOpensTheInstalledDialogOverTheMainWindowWhileAJobIsOpen)
{
    std::vector<QWidget*> shownOver;
    // The dialog is installed for the whole class, and the callback holds references to local
    // variables, so the previous one is kept and put back before the test ends.
    const auto previous = CTheDocument::SetImagesExportDialog([&](CTheDocument& shown, QWidget* parent) {
        EXPECT_EQ(&shown, &document);
        shownOver.push_back(parent);
    });
    EXPECT_TRUE(document.OnImageCommand(33002));
    // With no job open the same command must not reach the dialog, so the list below still has a
    // single entry.
    backEnd->open = false;
    document.OnImageCommand(33002);
    CTheDocument::SetImagesExportDialog(previous);
    EXPECT_EQ(shownOver, std::vector<QWidget*>{&host.window});
}

TEST_F(ImageCommands, OtherIdsAreNoImageCommands)
{
    EXPECT_FALSE(CTheDocument::IsImageCommand(32808));
    EXPECT_FALSE(document.OnImageCommand(32808));
    EXPECT_TRUE(backEnd->calls.empty());
}

// The angle serves to make the keys of different images distinct.
ImageChromaKey KeyOn(int angle)
{
    ImageChromaKey key;
    key.isOn = true;
    key.angleA = static_cast<std::int16_t>(angle);
    return key;
}

struct FailedReplayCase {
    const char* name;
    bool redo;
};

class FailedReplay : public ImageCommands, public ::testing::WithParamInterface<FailedReplayCase> {};

TEST_P(FailedReplay, EndsTheReplaySoThatLaterChangesAreRecorded)
{
    document.SetImageChromaKey(CObjectID("A"), KeyOn(1));
    document.SetImageChromaKey(CObjectID("B"), KeyOn(2));
    // Closes the entry: both changes are undone and redone as one.
    document.PushUndoEntry();
    if (GetParam().redo)
        document.Undo();
    // The failing image is the last one changed for an undo and the first one for a redo.
    backEnd->failing = CObjectID(GetParam().redo ? "A" : "B");
    EXPECT_THROW(GetParam().redo ? document.Redo() : document.Undo(), CMyException);
    // The replay state has to end even when the exception leaves in the middle, or the change to C
    // below would be taken for part of the replay and not recorded.
    EXPECT_FALSE(document.IsReplayingUndo());
    // The failed step counts as replayed.
    EXPECT_EQ(document.CanUndo(), GetParam().redo);
    // The entry has moved to the other side despite the failure: after a failed undo it can be
    // redone, after a failed redo it can be undone.
    EXPECT_EQ(document.CanRedo(), !GetParam().redo);
    backEnd->failing = CObjectID();
    document.SetImageChromaKey(CObjectID("C"), KeyOn(3));
    document.PushUndoEntry();
    ASSERT_TRUE(document.CanUndo());
    document.Undo();
    // Back to the default key that C had before its change, so the change was recorded as an entry
    // of its own.
    EXPECT_EQ(backEnd->keys[CObjectID("C")], ImageChromaKey());
}

INSTANTIATE_TEST_SUITE_P(Replays, FailedReplay,
                         ::testing::Values(FailedReplayCase{"Undo", false}, FailedReplayCase{"Redo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
