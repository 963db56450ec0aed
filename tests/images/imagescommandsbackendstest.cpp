// The images view's commands run through the command routing on a job file and on a job
// database: what they store, face recognition's faces among it, reads back the same once the
// job is opened again by a new document.
#include "allimagesview.h"
#include "../document/merge/backendpairs.h"

#include "document/details/detailsfields.h"
#include "document/images/faces.h"
#include "document/images/imagebackend.h"
#include "document/images/imagerecord.h"
#include "document/settings/optionsvariables.h"
#include "images/imagescommands.h"
#include "shell/busyapp.h"
#include "shell/modalrunner.h"
#include "shell/selectfielddlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QPushButton>

#include <functional>
#include <memory>

namespace filecommandtest {
namespace {

// Runs view commands on a fresh job of the back end given as test parameter, and compares the
// stored results before and after reopening. A test adds images straight to the job, reloads the
// view, selects cells by index and runs a command; the result is then read from the job, as short
// strings or records, rather than from what the view shows. The fixture owns both the job and the
// view over it, and the view has to go before the job is closed or replaced. A second fixture adds
// images and a recording face engine. Both suites are instantiated for the job file and the job
// database at the end.
constexpr const char* kJobName = "Commands";
constexpr const char* kJobKey = "CMDS0001";

// The parameter comes through WithParamInterface because MergeJobTest already brings the gtest
// base class; TestWithParam would add a second one.
class ImagesCommandsBackEnds : public MergeJobTest, public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        MergeJobTest::SetUp();
        // A skip or fatal failure in the base's SetUp only returns from that function, so it has
        // to be looked up here before a job is made. The job then stays null, which TearDown
        // allows for.
        if (IsSkipped() || HasFatalFailure())
            return;
        job = MakeEmptyJob(GetParam(), kJobName, kJobKey);
        ASSERT_TRUE(job);
        ShowView();
    }
    void TearDown() override
    {
        // The view was built on the job's raw pointer, so it goes while the job is still open.
        view.reset();
        if (job)
            job->CloseJob();
        job.reset();
        MergeJobTest::TearDown();
    }

    bool IsSql() const { return GetParam() == kSqlBackEnd; }

    // The view over the job, shown as the images mode shows it.
    void ShowView()
    {
        // The view gets a plain pointer and does not own the job. Whoever replaces the job must
        // drop the view first and call this again.
        view = std::make_unique<AllImagesView>(job.get());
        view->resize(600, 400);
        view->Create();
        view->SetActive(true);
        view->Refresh();
    }

    // The cells of the indexes become the selection.
    void Select(std::initializer_list<int> indexes)
    {
        COwnerCellCtl* cells = view->GetListCtl();
        // Index -1 addresses the cells as a whole, so this clears the old selection. Select({})
        // therefore leaves nothing selected.
        cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(-1), false);
        for (const int index : indexes)
            cells->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
    }

    // True means that the command was handled, not that something changed: a turn refused at its
    // limit and a recognition without an engine return true as well.
    bool Run(unsigned int id) { return DispatchCommand(*view, id); }

    bool IsEnabled(unsigned int id)
    {
        // Asks through the same routing as a run, but with a CCmdUI for the handler to set. A
        // command that nobody answers counts as disabled.
        CCmdUI ui(id);
        return view->OnCmdMsg(id, &ui) && ui.IsEnabled();
    }

    // The job saved, closed and opened again by a new document, with a new view over it.
    void Reopen()
    {
        view.reset();
        // Only the job file is saved explicitly. The database job is just closed, so what reads
        // back there was stored by the commands themselves or by the closing.
        if (!IsSql()) {
            ASSERT_TRUE(jobFile->Save());
        }
        ASSERT_TRUE(job->CloseJob());
        // ReopenJob runs before the assignment destroys the old document, so the two objects exist
        // together for a moment. That is why the old one is closed first.
        job = ReopenJob(GetParam(), kJobName, kJobKey);
        ASSERT_TRUE(job);
        ShowView();
    }

    // A letter per image in job order: "b" blank, "i" any other.
    QString Blanks()
    {
        QString letters;
        for (const CObjectID& image : job->GetImages(-1))
            letters += job->IsBlankImage(image) ? u'b' : u'i';
        return letters;
    }

    // The status flags of each image in job order ("-" none).
    QString Flags()
    {
        QStringList flags;
        for (const CObjectID& image : job->GetImages(-1)) {
            const ImageRecord record = job->Images().GetImageRecord(image);
            QString text;
            // The letters are added in a fixed order, so an image that is both off and tagged
            // reads "ot" whichever flag was set first.
            if (record.Flags & ImageRecord::kIsOff)
                text += u'o';
            if (record.Flags & ImageRecord::kIsTagged)
                text += u't';
            flags << (text.isEmpty() ? QStringLiteral("-") : text);
        }
        return flags.join(u' ');
    }

    // For each image in job order: its background's code and flag, then its mask's.
    QString Layers()
    {
        QStringList layers;
        ImageBackEnd& images = job->Images();
        for (const CObjectID& image : job->GetImages(-1)) {
            const CObjectID background = images.GetImageBackground(image);
            const CObjectID mask = images.GetImageMask(image);
            // Code and flag are read separately: a background that is stored but switched off
            // would read "sky.png/-", a switched-on one "sky.png+/-".
            layers << QStringLiteral("%1%2/%3%4")
                          .arg(background.isEmpty() ? QStringLiteral("-") : job->GetBackgroundCode(background))
                          .arg(images.IsImageBackgroundOn(image) ? QStringLiteral("+") : QString())
                          .arg(mask.isEmpty() ? QStringLiteral("-") : job->GetMaskCode(mask))
                          .arg(images.IsImageMaskOn(image) ? QStringLiteral("+") : QString());
        }
        return layers.join(u' ');
    }

    // A picture file of the name in the test's job folder.
    QString WritePicture(const QString& name, QRgb color)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = JobPath(name);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // Declared before the view, so that the view is destroyed first even where TearDown has not
    // reset them.
    std::unique_ptr<CTheDocument> job;
    std::unique_ptr<AllImagesView> view;
};

TEST_P(ImagesCommandsBackEnds, BlanksGoInFrontOfEachSelectedImage)
{
    for (int n = 0; n < 5; ++n)
        AddSolidImage(*job, qRgb(40 * n, 0, 0), 30, 40);
    // The images went into the job directly, so the view loads its cells again before they can be
    // selected by index.
    view->Reload();
    Select({0, 2});
    ASSERT_TRUE(Run(ID_IMAGES_INSERT_BLANKS));
    // Images 0 and 2 of five were selected: a blank, images 0 and 1, a blank, then images 2 to 4.
    // The second blank goes before the old image 2, not before whatever stands at index 2 after
    // the first insertion.
    EXPECT_EQ(Blanks(), QStringLiteral("biibiii"));
    EXPECT_EQ(view->GetListCtl()->GetCount(), 7);
    Reopen();
    EXPECT_EQ(Blanks(), QStringLiteral("biibiii"));
}

TEST_P(ImagesCommandsBackEnds, ABlankAddedToAnEmptyJobIsNotSelected)
{
    ASSERT_TRUE(Run(ID_IMAGES_ADD_BLANK));
    EXPECT_EQ(Blanks(), QStringLiteral("b"));
    ASSERT_EQ(view->GetListCtl()->GetCount(), 1);
    // A negative index is how the list says that no cell is selected.
    EXPECT_LT(view->GetListCtl()->GetFirstSelected().index, 0);
    Reopen();
    EXPECT_EQ(Blanks(), QStringLiteral("b"));
}

// Off and on, tag and untag are each enabled only while one of the selected images can change.
TEST_P(ImagesCommandsBackEnds, OffAndTagFlagsAreStoredAndEnableTheirOpposites)
{
    for (int n = 0; n < 3; ++n)
        AddSolidImage(*job, qRgb(0, 80 * n, 0), 30, 40);
    view->Reload();
    Select({0, 1});
    // New images are on, so there is nothing to switch on in this selection yet.
    EXPECT_FALSE(IsEnabled(ID_IMAGES_ON));
    ASSERT_TRUE(Run(ID_IMAGES_OFF));
    EXPECT_FALSE(IsEnabled(ID_IMAGES_OFF));
    EXPECT_TRUE(IsEnabled(ID_IMAGES_ON));
    // A mixed selection: image 1 is off and image 2 is on, so both commands have something to
    // change.
    Select({1, 2});
    EXPECT_TRUE(IsEnabled(ID_IMAGES_OFF));
    EXPECT_TRUE(IsEnabled(ID_IMAGES_ON));
    EXPECT_FALSE(IsEnabled(ID_IMAGES_UNTAG));
    ASSERT_TRUE(Run(ID_IMAGES_TAG));
    EXPECT_FALSE(IsEnabled(ID_IMAGES_TAG));
    // Off went to images 0 and 1, tag to images 1 and 2, so only the middle one carries both.
    EXPECT_EQ(Flags(), QStringLiteral("o ot t"));
    Reopen();
    EXPECT_EQ(Flags(), QStringLiteral("o ot t"));
    if (IsSql()) {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Images WHERE IsOff<>0"), 2);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Images WHERE IsTagged<>0"), 2);
    }
}

TEST_P(ImagesCommandsBackEnds, DuplicatesBecomeTheSelectionAndABlankIsSkipped)
{
    AddSolidImage(*job, qRgb(200, 0, 0), 30, 40);
    AddSolidImage(*job, qRgb(0, 200, 0), 30, 40);
    view->Reload();
    Select({0});
    ASSERT_TRUE(Run(ID_IMAGES_ADD_BLANK));
    // With the blank there are three cells. Selecting all of them includes the blank wherever it
    // was put.
    Select({0, 1, 2});
    ASSERT_TRUE(Run(ID_IMAGES_DUPLICATE));
    const ImageIdList images = job->GetImages(-1);
    ASSERT_EQ(images.size(), 5);
    QList<CObjectID> selected;
    COwnerCellCtl* cells = view->GetListCtl();
    // The search starts at the index it is given, so passing the current index plus one steps past
    // the cell just read. A negative index ends the loop.
    for (auto cell = cells->GetFirstSelected(); cell.index >= 0;
         cell = cells->GetNextSelected(COwnerCellCtl::CellRef::ByIndex(cell.index + 1)))
        selected.append(CObjectID(view->GetImageIdAt(cell.index)));
    // Three images plus two copies make the five above: the blank was selected too but got no
    // copy.
    ASSERT_EQ(selected.size(), 2);
    for (const CObjectID& copy : selected) {
        EXPECT_FALSE(job->IsBlankImage(copy));
        EXPECT_TRUE(job->Images().GetImageRecord(copy).Flags & ImageRecord::kIsDuplicate) << copy.toStdString();
    }
    Reopen();
    EXPECT_EQ(Blanks().count(u'b'), 1);
    EXPECT_EQ(job->GetImages(-1).size(), 5);
}

// Quarter turns add up; a slight turn right is half a degree the other way, refused at the
// limit.
TEST_P(ImagesCommandsBackEnds, TurnsAreStoredAndTheFineTurnStopsAtItsLimit)
{
    const CObjectID turned = AddSolidImage(*job, qRgb(0, 0, 200), 30, 40);
    const CObjectID limited = AddSolidImage(*job, qRgb(0, 0, 100), 30, 40);
    // Rotate counts tenths of a degree, so this is 89.5 degrees. One more step of 5 would reach
    // -900, which is refused, and the value stays at -895.
    job->SetImageRotation(limited, -895);
    view->Reload();
    Select({0});
    ASSERT_TRUE(Run(ID_ROTATE_LEFT));
    ASSERT_TRUE(Run(ID_ROTATE_HALF));
    ASSERT_TRUE(Run(ID_ROTATE_SLIGHTLY_RIGHT));
    Select({1});
    ASSERT_TRUE(Run(ID_ROTATE_SLIGHTLY_RIGHT));
    Reopen();
    const ImageRecord first = job->Images().GetImageRecord(turned);
    // A left turn counts one quarter and the half turn two, which gives 3. The slight turn is kept
    // apart from them in Rotate, as -5.
    EXPECT_EQ(first.Orientation, 3);
    EXPECT_EQ(first.Rotate, -5);
    EXPECT_EQ(job->Images().GetImageRecord(limited).Rotate, -895);
}

// One file set for three images is stored once; each image gets its id, switched on.
TEST_P(ImagesCommandsBackEnds, ASetFileIsStoredOnceForAllTheSelectedImages)
{
    for (int n = 0; n < 4; ++n)
        AddSolidImage(*job, qRgb(0, 0, 50 * n), 30, 40);
    view->Reload();
    const QString sky = WritePicture(QStringLiteral("sky.png"), qRgb(120, 160, 255));
    const QString matte = WritePicture(QStringLiteral("matte.png"), qRgb(255, 255, 255));
    Select({0, 1, 3});
    for (const auto& [command, path] : {std::pair{ID_BACKGROUND_SET, sky}, std::pair{ID_MASK_SET, matte}}) {
        // Stands in for the user in the file dialog: picks the file and accepts. It lives for one
        // pass of the loop, so each command gets its own file. The path is captured by an
        // initialiser because a structured binding cannot be captured directly before C++20.
        const ScopedModalRunner choose([path = path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(Run(command));
    }
    const QString expected = QStringLiteral("sky.png+/matte.png+ sky.png+/matte.png+ -/- sky.png+/matte.png+");
    EXPECT_EQ(Layers(), expected);
    Reopen();
    EXPECT_EQ(Layers(), expected);
    if (IsSql()) {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Backgrounds"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Masks"), 1);
        // The three images that have a background switched on share one id, so the file was not
        // stored again under further ids.
        EXPECT_EQ(Count("SELECT COUNT(DISTINCT BackgroundID) FROM Images WHERE BackgroundOn<>0"), 1);
        EXPECT_EQ(Count("SELECT COUNT(DISTINCT MaskID) FROM Images WHERE MaskOn<>0"), 1);
    }
}

// A file per distinct text (case counts), empty texts skipped; texts whose file is missing or
// unreadable are named in one message and their images stay as they were.
TEST_P(ImagesCommandsBackEnds, SetFromFieldStoresOneFilePerDistinctText)
{
    DetailFields fields;
    for (const auto& [name, type] : {std::pair{"Backdrop", DetailFieldText}, std::pair{"Count", DetailFieldInteger}}) {
        DetailFieldDef definition;
        definition.Scope = DetailScopeJob;
        definition.Name = QString::fromLatin1(name);
        definition.Type = type;
        fields.Add(definition);
    }
    job->SetImageDetailFields(fields);
    // The id is read from the job's own definitions after they were stored, since the values below
    // are filed under it.
    const CObjectID field = job->GetImageDetailFields().GetByName(QStringLiteral("Backdrop")).Id;
    WritePicture(QStringLiteral("Blue.png"), qRgb(0, 0, 255));
    // Differs from the file above only in case, so the two exist side by side only on a
    // case-sensitive file system.
    WritePicture(QStringLiteral("blue.png"), qRgb(0, 0, 200));
    QFile broken(JobPath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // This file exists but holds no picture, so it fails at reading, where "missing" fails at
    // finding.
    broken.write("not a picture");
    broken.close();
    // "Blue" and "blue" are found with the extension added.
    const QString texts[] = {JobPath(QStringLiteral("Blue")), JobPath(QStringLiteral("Blue")), QString(), JobPath(QStringLiteral("blue")), JobPath(QStringLiteral("missing")),
                             JobPath(QStringLiteral("broken.png"))};
    for (const QString& text : texts) {
        const CObjectID image = AddSolidImage(*job, qRgb(90, 90, 90), 30, 40);
        DetailValues values;
        values.SetValue(field, Text(text));
        job->SetImageDetails(image, values);
    }
    view->Reload();
    Select({0, 1, 2, 3, 4, 5});
    // A number field cannot be confirmed; the field is remembered without regard to case.
    for (const char* remembered : {"count", "backdrop"}) {
        view->RememberedBackground().field = QString::fromLatin1(remembered);
        // Compared as std::string, because == on two char pointers would compare addresses.
        const bool text = remembered == std::string("backdrop");
        const ScopedModalRunner choose([text](QDialog& dialog) {
            auto& chooser = static_cast<CSelectFieldDlg&>(dialog);
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Set Background From Field"));
            EXPECT_EQ(chooser.OkButton()->isEnabled(), text);
            if (!text)
                return int(QDialog::Rejected);
            // Accepting through the dialog itself runs its own handling of the choice; returning
            // Accepted alone would only tell the caller.
            chooser.accept();
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(Run(ID_BACKGROUND_SET_FROM_FIELD));
    }
    // The confirmed name is remembered in capitals, although it was given as "backdrop" and
    // defined as "Backdrop".
    EXPECT_EQ(view->RememberedBackground().field, QStringLiteral("BACKDROP"));
    // The cancelled first pass reports nothing, and the two failing texts of the second share one
    // message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), QStringLiteral("Cannot open bitmap image file %1, %2")
                                    .arg(JobPath(QStringLiteral("missing")), JobPath(QStringLiteral("broken.png"))));
    // Images 0 and 1 share one file and image 3 has the other. Image 2 had an empty text, image 4
    // a missing file and image 5 an unreadable one, so these keep no background.
    const QString expected = QStringLiteral("Blue.png+/- Blue.png+/- -/- blue.png+/- -/- -/-");
    EXPECT_EQ(Layers(), expected);
    Reopen();
    EXPECT_EQ(Layers(), expected);
    if (IsSql()) {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Backgrounds"), 2);
    }
}

// An engine of the test's own: the images it was shown, in order, each answered with one face
// at the given place.
class RecordingFaces : public Faces {
public:
    QString name() override { return QStringLiteral("recording"); }
    std::int32_t templateType() override { return 0; }
    QRect detectFace(const QImage&, const MinFaceSize&) override { return {}; }
    QList<QRect> detectFaceRects(const QImage&, const MinFaceSize&) override { return {}; }
    QList<Face> process(const QImage& image, const MinFaceSize&) override
    {
        // The fixture's images differ in size, so the size alone tells which image was shown.
        seen.append(image.size());
        // The hook runs before the face is handed back, so a cancel made in it arrives while this
        // image is still being handled.
        if (afterEach)
            afterEach();
        return {StraightFace(x, 0.5)};
    }
    double verify(const QByteArray&, const QByteArray&) override { return 0.0; }
    QSharedPointer<TemplateIndex> createIndex() override { return {}; }
    FaceMatch search(TemplateIndex*, const QByteArray&, std::uint32_t) override { return {}; }

    QList<QSize> seen;
    double x = 0.5;
    std::function<void()> afterEach;
};

// Adds three images of different sizes and an engine whose calls can be checked. The engine maker
// is set on the view made in SetUp only; Reopen makes a new view without it, so recognition has to
// run before reopening.
class ImagesFacesBackEnds : public ImagesCommandsBackEnds {
protected:
    void SetUp() override
    {
        ImagesCommandsBackEnds::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const QSize size : {QSize(60, 80), QSize(80, 60), QSize(100, 100)})
            images.append(AddSolidImage(*job, qRgb(200, 180, 160), size.width(), size.height()));
        view->Refresh();
        // The same engine is handed out each time, so a test can change its answer or its hook
        // between runs and read what it has seen.
        view->SetFacesEngineMaker([this] { return engine; });
    }


    // The one face's place across the image; minus the count of faces otherwise.
    double FaceX(int index)
    {
        const ImageFaceList faces = job->GetImageFaces(images[index]);
        // No faces gives -0.0 and two faces would give -2, so a wrong count cannot pass for a
        // place between 0 and 1.
        return faces.size() == 1 ? faces.front().captureX : -double(faces.size());
    }

    QList<CObjectID> images;
    QSharedPointer<RecordingFaces> engine = QSharedPointer<RecordingFaces>::create();
};

TEST_P(ImagesFacesBackEnds, ACancelAfterTheFirstImageChangesOnlyThatOne)
{
    Select({0, 1, 2});
    int value = -1;
    int maximum = -1;
    engine->afterEach = [&] {
        QProgressDialog* progress = BusyDialog();
        ASSERT_NE(progress, nullptr);
        value = progress->value();
        maximum = progress->maximum();
        progress->cancel();
    };
    ASSERT_TRUE(Run(ID_RECOGNIZE_FACES));
    // The cancel stops the run before the second image reaches the engine, while the first image
    // still gets its face.
    EXPECT_EQ(engine->seen, QList<QSize>{QSize(60, 80)});
    // The progress already stands at 1 of 3 while the first image is with the engine.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(maximum, 3);
    EXPECT_EQ(BusyDialog(), nullptr);
    Reopen();
    EXPECT_DOUBLE_EQ(FaceX(0), 0.5);
    EXPECT_DOUBLE_EQ(FaceX(1), -0.0);
    if (IsSql()) {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaces"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaceControls"), 1);
    }
}

// The images are handled in cell order; a second run's faces replace the first's, and an image
// whose crop shows nothing of it is left without faces.
TEST_P(ImagesFacesBackEnds, EachRunReplacesTheFacesOfTheImagesItReaches)
{
    Select({2, 0, 1});
    ASSERT_TRUE(Run(ID_RECOGNIZE_FACES));
    EXPECT_EQ(engine->seen, (QList<QSize>{QSize(60, 80), QSize(80, 60), QSize(100, 100)}));

    // Pushes the crop of the middle image so far aside that nothing of the image is left in it.
    // The engine is then not asked about it, yet its face from the first run must go.
    job->SetImageCropScale(images[1], ImageCropScale(ImageCropScale::kMaxOffset, 0.0, 1.0), CObjectID());
    // A new place tells the second run's faces from those of the first.
    engine->x = 0.25;
    engine->seen.clear();
    ASSERT_TRUE(Run(ID_RECOGNIZE_FACES));
    EXPECT_EQ(engine->seen, (QList<QSize>{QSize(60, 80), QSize(100, 100)}));
    Reopen();
    EXPECT_DOUBLE_EQ(FaceX(0), 0.25);
    EXPECT_DOUBLE_EQ(FaceX(1), -0.0);
    EXPECT_DOUBLE_EQ(FaceX(2), 0.25);
    if (IsSql()) {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaces"), 2);
        // One row for each of the three images, though only two have faces: the image left without
        // faces keeps its row here.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaceControls"), 3);
    }

    // Hiding the marks keeps the faces.
    ASSERT_TRUE(Run(ID_FACE_LINES));
    EXPECT_FALSE(GetOptionsVariables().FaceLinesOn);
    // The command switched a shared option, so it is put back for the tests that run later in the
    // same process.
    GetOptionsVariables().FaceLinesOn = true;
    EXPECT_DOUBLE_EQ(FaceX(2), 0.25);
}

TEST_P(ImagesFacesBackEnds, WithoutAnEngineNothingChanges)
{
    Select({0, 1});
    // A maker may return null. The command still counts as handled, but stores no faces and leaves
    // no progress dialog open.
    view->SetFacesEngineMaker([] { return QSharedPointer<Faces>(); });
    ASSERT_TRUE(Run(ID_RECOGNIZE_FACES));
    EXPECT_DOUBLE_EQ(FaceX(0), -0.0);
    EXPECT_EQ(BusyDialog(), nullptr);
    Select({});
    EXPECT_FALSE(IsEnabled(ID_RECOGNIZE_FACES));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ImagesCommandsBackEnds, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const ::testing::TestParamInfo<DocumentKind>& info) {
                             // The name ends the test's full name, as in "/JobFile". gtest allows
                             // only letters, digits and underscores in it, and it must be unique
                             // within the suite.
                             return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile");
                         });

// gtest treats the derived fixture as a suite of its own: it does not take over the base's tests
// and needs its own instantiation for its tests to run.
INSTANTIATE_TEST_SUITE_P(BothKinds, ImagesFacesBackEnds, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const ::testing::TestParamInfo<DocumentKind>& info) {
                             return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile");
                         });

} // namespace
} // namespace filecommandtest
