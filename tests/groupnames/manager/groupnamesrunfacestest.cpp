// Generating a page's names over a scripted face engine: the size filter, the rows, the
// recognition with its threshold and ties, the template index kept between runs, cancelling
// and the engine's errors.
#include "namesjobs.h"
#include "scriptedfaces.h"

#include "document/images/imagesets.h"
#include "document/settings/optionsvariables.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"
#include "groupnames/rownames/groupnamesrownames.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QProgressDialog>

#include <cmath>
#include <stdexcept>

namespace {

using namespace namesjob;

constexpr QSize kPhoto(400, 200);

// Gives each of the five people a colour of their own, from 40, 200, 90 for index 0 to 240, 80, 90
// for index 4. Red would leave the range of a channel at index 5, so a sixth person needs another
// formula.
QRgb ColourOf(int index)
{
    return qRgb(40 + 50 * index, 200 - 30 * index, 90);
}

// Sets up a page with one photo of five people and a folder with three known subjects. Detection,
// recognition and scores come from the scripted engine, so a test decides with Scores() who is
// found and how surely.
class GroupNamesRun : public JobFileNamesJob {
protected:
    void SetUp() override
    {
        JobFileNamesJob::SetUp();
        // The threshold is a global option. It is set to a known value so that the scores in the
        // tests lie clearly above, on or below it, and the old value is kept for TearDown.
        threshold = GetOptionsVariables().FaceTemplateSame;
        GetOptionsVariables().FaceTemplateSame = 0.9;
        // The row names are reset to their defaults too, as the tests expect the titles "Row 1"
        // and "Row 2".
        GroupNamesRowNames().setOptions(RowNamesOptions());
        const CObjectID folder = Folder(document, "3A");
        for (const char* key : {"ANN", "BOB", "CAT"}) {
            const CObjectID subject = Subject(document, folder, key);
            QImage portrait(40, 40, QImage::Format_RGB32);
            portrait.fill(Qt::gray);
            const CObjectID image = Image(document, kIndividualImages, portrait);
            // One face per portrait, so that it is used as a profile. Its template names the
            // subject, as "T ANN".
            document.StoreImageFaces(image, {FaceAt(0.5, 0.5, 0.5, (QByteArray("T ") + key).constData())});
            Match(document, image, subject, true);
        }
        // Three people in the back row, two in the front; each box painted its own colour, so
        // that the engine tells the crops apart.
        photo = QImage(kPhoto, QImage::Format_RGB32);
        photo.fill(Qt::white);
        QPainter painter(&photo);
        // Centres as fractions of the photo: three share the height 0.3 and two the height 0.75,
        // which is what the arranging turns into two rows.
        const QPointF places[] = {{0.2, 0.3}, {0.5, 0.3}, {0.8, 0.3}, {0.35, 0.75}, {0.65, 0.75}};
        for (int i = 0; i < 5; ++i) {
            people.append(FaceAt(places[i].x(), places[i].y(), 0.2, QByteArray("person ").append('0' + i).constData()));
            // The box reaches 0.1 of the photo to each side of the centre. Person 0 at 0.2, 0.3
            // gets a box from pixel 40, 40 that is 80 wide and 40 high.
            painter.fillRect(QRectF((places[i].x() - 0.1) * kPhoto.width(), (places[i].y() - 0.1) * kPhoto.height(),
                                    0.2 * kPhoto.width(), 0.2 * kPhoto.height()),
                             QColor(ColourOf(i)));
        }
        // The painter has to be finished before the photo is handed on as an image.
        painter.end();
        page = Page(document, folder, {Image(document, kGroupImages, photo)});
        manager = std::make_unique<GroupNamesManager>(&document);
        manager->load(page);
        engine.detected = people;
    }
    void TearDown() override { GetOptionsVariables().FaceTemplateSame = threshold; }

    // In the crop of the person, one face that scores so against the subject's template.
    void Scores(int person, const char* key, double score)
    {
        const QByteArray found = QByteArray("found ").append('0' + person);
        // The engine knows a crop by its colour, so this entry belongs to the person whose box was
        // painted with it. A person without an entry has no face found in the crop and stays
        // unrecognised.
        engine.inCrop[ColourOf(person)] = {FaceAt(0.5, 0.5, 0.8, found.constData())};
        // The score is filed under the found face and the subject's template, such as "found 0"
        // against "ANN/0". The tests expect one such template per subject.
        engine.scores[found][QString::fromLatin1(key) + "/0"] = score;
    }

    // One entry per face in model order: the key of a recognised face, otherwise the number of its
    // status, so "0" means that no subject was recognised.
    QStringList Keys() const
    {
        QStringList keys;
        for (const GroupNameFace& face : manager->facesModel()->faces())
            keys << (face.status == GroupNameFace::StatusRecognized ? face.recognizedKey : QString::number(face.status));
        return keys;
    }
    // The engine logs a call as its name, a colon and the label shown at that moment, so the
    // filter picks the calls of one kind.
    QStringList CallsOf(const char* call) const { return engine.calls.filter(QString::fromLatin1(call) + ":"); }

    double threshold = 0.9;
    QImage photo;
    QList<Face> people;
    CObjectID page;
    std::unique_ptr<GroupNamesManager> manager;
    ScriptedFaces engine;
};

// With the threshold at 0.9, ANN passes with 0.95, BOB fails with 0.89 and CAT passes with exactly
// 0.9, so the bound is inclusive. Person 2 has no script and stays at 0. Person 4 has BOB and CAT
// at 0.93 each, and CAT wins.
TEST_F(GroupNamesRun, ArrangesTitlesAndRecognisesTheFacesOfThePhoto)
{
    Scores(0, "ANN", 0.95);
    Scores(1, "BOB", 0.89);
    Scores(3, "CAT", 0.9);
    // Two faces in one crop scoring alike: the greater key wins.
    engine.inCrop[ColourOf(4)] = {FaceAt(0.3, 0.5, 0.5, "found 4a"), FaceAt(0.7, 0.5, 0.5, "found 4b")};
    engine.scores["found 4a"]["BOB/0"] = 0.93;
    engine.scores["found 4b"]["CAT/0"] = 0.93;
    manager->generate(&engine);

    EXPECT_EQ(manager->rowsModel()->rows().size(), 2);
    EXPECT_EQ(manager->rowsModel()->rows()[0].title, "Row 1");
    EXPECT_EQ(manager->rowsModel()->rows()[1].title, "Row 2");
    QStringList places;
    for (const GroupNameFace& face : manager->facesModel()->faces())
        places << QStringLiteral("%1 %2:%3").arg(face.id).arg(face.row).arg(face.position);
    EXPECT_EQ(places, (QStringList{"0:0 0:0", "0:1 0:1", "0:2 0:2", "1:0 1:0", "1:1 1:1"}));
    EXPECT_EQ(Keys(), (QStringList{"ANN", "0", "0", "CAT", "CAT"}));
    QStringList added = engine.added;
    added.sort();
    EXPECT_EQ(added, (QStringList{"ANN/0", "BOB/0", "CAT/0"}));
    EXPECT_EQ(engine.rules.first(), "0 30");
    EXPECT_EQ(engine.rules.last(), "0 50");
    // Each place has a face here, yet generating leaves the mode at ModeNames. A load of such
    // names would give ModeFaces.
    EXPECT_EQ(manager->mode(), GroupNamesManager::ModeNames);

    // The generated names are the page's once saved.
    manager->save();
    EXPECT_EQ(document.GetGroupNames(page).GetRowCount(), 2);
    // Row 1, position 0 is person 3, the first one of the front row.
    EXPECT_EQ(document.GetGroupNames(page).GetName(1, 0).SubjectID, document.FindSubjectByKey("CAT"));
}

// The areas are relative to each other, and kept lists the indexes of the faces that pass the
// filter.
struct SizeCase {
    const char* name;
    QList<double> areas;
    QList<int> kept;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class GroupNamesRunSizes : public GroupNamesRun, public testing::WithParamInterface<SizeCase> {};

TEST_P(GroupNamesRunSizes, KeepTheFacesNearTheMeanArea)
{
    engine.detected.clear();
    // The side grows with the root of the area, so area 1 gives 0.0625 and area 16 gives 0.25. All
    // centres have the height 0.5, which puts the faces into a single row. The index goes into the
    // template, so that the kept faces can be told apart afterwards.
    for (int i = 0; i < GetParam().areas.size(); ++i)
        engine.detected.append(FaceAt(0.1 + 0.15 * i, 0.5, 0.0625 * std::sqrt(GetParam().areas[i]),
                                      QByteArray::number(i).constData()));
    manager->generate(&engine);
    QList<int> kept;
    for (const GroupNameFace& face : manager->facesModel()->faces())
        kept << face.face.templateValue.toInt();
    EXPECT_EQ(kept, GetParam().kept);
    // Without a face there is no row either.
    EXPECT_EQ(manager->rowsModel()->count(), kept.isEmpty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(GroupNamesRun, GroupNamesRunSizes,
                         testing::Values(SizeCase{"NoFace", {}, {}}, SizeCase{"OneFacePasses", {1}, {0}},
                                         SizeCase{"SmallOnesAreDropped", {1, 1, 1, 20}, {3}},
                                         SizeCase{"TheUpperBoundIsExclusive", {1, 1, 1, 1, 16}, {0, 1, 2, 3}}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// A matched or ignored face keeps what the user decided, even where the engine would find someone
// with 0.99. The recognised face scores only 0.5 this time, so its old key is removed, and the
// text face is replaced by CAT.
TEST_F(GroupNamesRun, RecognitionLeavesMatchedAndIgnoredFacesAndDropsWeakerRecognitions)
{
    Scores(0, "ANN", 0.99);
    Scores(1, "BOB", 0.99);
    Scores(2, "CAT", 0.5);
    Scores(3, "CAT", 0.99);
    const auto person = [&](int index, int row, int position, std::int32_t status) {
        GroupNameFace face(row, position);
        face.face = people[index];
        face.status = status;
        return face;
    };
    GroupNameFace matched = person(0, 0, 0, GroupNameFace::StatusMatched);
    matched.matchedKey = "BOB";
    GroupNameFace weaker = person(2, 0, 2, GroupNameFace::StatusRecognized);
    weaker.recognizedKey = "ANN";
    GroupNameFace text = person(3, 1, 0, GroupNameFace::StatusText);
    text.text = "Guest";
    manager->facesModel()->reset(
        QList<GroupNameFace>{matched, person(1, 0, 1, GroupNameFace::StatusIgnored), weaker, text});
    // Runs the recognition alone, without detecting and arranging, which would replace the faces
    // set above. It is called by name through the meta-object, and the result is false if no such
    // method is found. No progress dialog is given.
    ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "recognizeFaces", Q_ARG(QProgressDialog*, nullptr),
                                          Q_ARG(Faces*, &engine)));
    const QList<GroupNameFace> faces = manager->facesModel()->faces();
    EXPECT_EQ(faces[0].status, GroupNameFace::StatusMatched);
    EXPECT_EQ(faces[0].matchedKey, "BOB");
    EXPECT_EQ(faces[1].status, GroupNameFace::StatusIgnored);
    EXPECT_EQ(faces[2].status, GroupNameFace::StatusNone);
    EXPECT_TRUE(faces[2].recognizedKey.isEmpty());
    EXPECT_EQ(faces[3].status, GroupNameFace::StatusRecognized);
    EXPECT_EQ(faces[3].recognizedKey, "CAT");
    // Only the two faces that may change were cut out.
    EXPECT_EQ(CallsOf("crop").size(), 2);
}

// The label of the caller stays on the first line while each step adds its own below it, and it
// stands alone again at the end. The profiles are collected once and kept for later runs until
// clean() drops them.
TEST_F(GroupNamesRun, ShowsEachStepUnderTheCallersLabelAndCollectsProfilesOnceUntilCleaned)
{
    Scores(0, "ANN", 0.95);
    QProgressDialog progress(QStringLiteral("Page 1"), QStringLiteral("Cancel"), 0, 0);
    // The engine reads the label of this dialog whenever it logs a call.
    engine.progress = &progress;
    QStringList arranged;
    // The arranging does not call the engine, so its label is caught when the model gets the new
    // faces.
    QObject::connect(manager->facesModel(), &GroupNamesFacesModel::facesReset,
                     [&] { arranged << progress.labelText(); });
    manager->generate(&engine, &progress);
    EXPECT_EQ(CallsOf("detect"), QStringList{"detect: Page 1\ndetecting faces"});
    EXPECT_EQ(arranged, QStringList{"Page 1\narranging faces"});
    EXPECT_EQ(CallsOf("index"), QStringList{"index: Page 1\ncollecting profiles"});
    EXPECT_EQ(CallsOf("crop").size(), 5);
    EXPECT_EQ(CallsOf("crop").first(), "crop: Page 1\nrecognizing faces");
    EXPECT_EQ(progress.labelText(), "Page 1");
    EXPECT_EQ(Keys().first(), "ANN");

    engine.calls.clear();
    manager->generate(&engine, &progress);
    EXPECT_TRUE(CallsOf("index").isEmpty());
    EXPECT_EQ(engine.indexesMade, 1);
    EXPECT_EQ(Keys().first(), "ANN");

    // Dropping the index makes the next run collect the profiles again. New portraits of a subject
    // would otherwise not take part.
    manager->clean();
    manager->generate(&engine, &progress);
    EXPECT_EQ(engine.indexesMade, 2);
}

// The cancel comes with the first template added, so the index is incomplete. It must not be kept,
// or later runs would look only for the subjects it holds. The faces are already arranged by then
// and stay, without names.
TEST_F(GroupNamesRun, CancelWhileCollectingChangesNoFaceAndKeepsNoIndex)
{
    Scores(0, "ANN", 0.95);
    QProgressDialog progress(QStringLiteral("Page 1"), QStringLiteral("Cancel"), 0, 0);
    engine.before = [&](const char* call) {
        if (QByteArray(call) == "add")
            progress.cancel();
    };
    manager->generate(&engine, &progress);
    EXPECT_EQ(engine.added.size(), 1);
    EXPECT_TRUE(CallsOf("crop").isEmpty());
    EXPECT_EQ(Keys(), (QStringList{"0", "0", "0", "0", "0"}));

    engine.before = nullptr;
    // QProgressDialog stays cancelled until it is reset, and the second run would stop at once.
    progress.reset();
    manager->generate(&engine, &progress);
    // The count of two shows that the run started a new index and did not go on with the partial
    // one.
    EXPECT_EQ(engine.indexesMade, 2);
    EXPECT_EQ(Keys().first(), "ANN");
}

// The dialog is cancelled when two crops have been logged. The two people reached keep their
// names, and the other three stay at 0, although the engine would have found them too.
TEST_F(GroupNamesRun, CancelWhileRecognisingLeavesTheFacesNotReachedUnrecognised)
{
    for (int person = 0; person < 5; ++person)
        Scores(person, "ANN", 0.95);
    QProgressDialog progress(QStringLiteral("Page 1"), QStringLiteral("Cancel"), 0, 0);
    engine.before = [&](const char* call) {
        if (QByteArray(call) == "crop" && CallsOf("crop").size() == 2)
            progress.cancel();
    };
    manager->generate(&engine, &progress);
    EXPECT_EQ(Keys(), (QStringList{"ANN", "ANN", "0", "0", "0"}));
}

// The engine's exception passes through generate to the caller. On its way the label is put back
// and the half-filled index is dropped, so that the next run starts afresh.
TEST_F(GroupNamesRun, AnEngineErrorRestoresTheLabelAndKeepsNoIndex)
{
    QProgressDialog progress(QStringLiteral("Page 1"), QStringLiteral("Cancel"), 0, 0);
    engine.before = [](const char* call) {
        if (QByteArray(call) == "add")
            throw std::runtime_error("engine failed");
    };
    EXPECT_THROW(manager->generate(&engine, &progress), std::runtime_error);
    EXPECT_EQ(progress.labelText(), "Page 1");

    engine.before = nullptr;
    Scores(0, "ANN", 0.95);
    manager->generate(&engine, &progress);
    EXPECT_EQ(engine.indexesMade, 2);
    EXPECT_EQ(Keys().first(), "ANN");
}

} // namespace
