/*
 * Checks how the faces model moves faces between rows and positions, and how it packs them for a
 * drag. A row case loads faces, starts a signal log, runs one operation, and compares the return
 * value, the resulting places and the notices in order of emission. The log has to start after the
 * load, or it would also hold the signals of the reset. Row -1 means that a face is in no row. In
 * the notices, column 11 is a face's row and column 12 its position.
 */
#include "groupnames/models/groupnamefacesrowsmimedata.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesfacesmodelarranger.h"
#include "groupnames/models/groupnamesfacessources.h"
#include "groupnames/models/signallog.h"
#include "shell/qstringprinter.h"
#include "shell/warninglog.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

class NoImages : public GroupNamesFacesImagesSource {
public:
    QList<QPair<QByteArray, QImage>> images(const QString&) override { return {}; }
};

class NoDescriptions : public GroupNamesFacesDescriptionSource {
public:
    QString description(const QString&) override { return {}; }
};

// A face known by its id at a place.
struct Place {
    QString id;
    int row;
    int position;
};

QList<GroupNameFace> Faces(const QList<Place>& places)
{
    QList<GroupNameFace> faces;
    for (const Place& place : places) {
        GroupNameFace face(place.row, place.position);
        face.id = place.id;
        faces.append(face);
    }
    return faces;
}

// "id row:position" per face, in face order.
QStringList Places(const GroupNamesFacesModel& model)
{
    // A face keeps its index in the list when its place changes, so a move shows up as new numbers
    // behind the same id and not as a new order of the entries.
    QStringList places;
    for (const GroupNameFace& face : model.faces())
        places << QStringLiteral("%1 %2:%3").arg(face.id).arg(face.row).arg(face.position);
    return places;
}

class RowSlotsTest : public testing::Test {
protected:
    // The model tester reports broken model rules as warnings and does not stop the test, so this
    // check is what turns them into a failure.
    void TearDown() override { EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.text(); }

    // Only the model's own signals are added here. The log also holds the standard ones, written
    // as "data", "inserted" and "removed" with their cell or row ranges, in one list, so the order
    // between both kinds is tested.
    std::unique_ptr<SignalLog> Watch()
    {
        auto log = std::make_unique<SignalLog>(model);
        log->watch(model, &GroupNamesFacesModel::facesArranged, "facesArranged");
        log->watch(model, &GroupNamesFacesModel::faceAdded, "faceAdded");
        log->watch(model, &GroupNamesFacesModel::changed, "changed");
        return log;
    }

    // The order of the members matters: the model gets pointers to the two sources, so they are
    // built before it and destroyed after it, and the tester goes before the model it watches.
    WarningLog warnings;
    NoImages images;
    NoDescriptions descriptions;
    GroupNamesFacesModel model{&images, &descriptions};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

struct RowCase {
    std::string name;
    QList<Place> start;
    // Returns what the slot returned, -1 for the slots that return nothing.
    std::function<int(GroupNamesFacesModel&)> act;
    int result;
    QStringList places;
    QStringList emitted;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowSlots : public RowSlotsTest, public testing::WithParamInterface<RowCase> {};

TEST_P(RowSlots, MoveFacesAndAnnounceOnlyTheChangedOnes)
{
    const RowCase& c = GetParam();
    // Loaded before the log exists, so the entries come from the tested operation alone.
    model.reset(Faces(c.start));
    const auto log = Watch();
    EXPECT_EQ(c.act(model), c.result);
    EXPECT_EQ(Places(model), c.places);
    EXPECT_EQ(log->entries, c.emitted);
}

// The start of many cases. The ids are in order of position, so "B 0:2" in a result shows at once
// that B moved up by one.
const QList<Place> ThreeInRowZero{{"A", 0, 0}, {"B", 0, 1}, {"C", 0, 2}};
// Closes the log of the cases that changed something. Cases that change nothing expect an empty
// list, so neither signal may be sent for them.
const QStringList Arranged{"facesArranged", "changed"};

// Gives operations without a result the -1 that RowCase expects, so they share one signature with
// insertRowName, which returns the index of the new face.
int Void(const std::function<void()>& slot)
{
    slot();
    return -1;
}

// Removing row 1 sends B and C to row -1 with their positions kept, even though E already has
// -1:0, and D moves from row 2 to 1. Inserting at 0:1 appends the new face as index 4 and shifts B
// to 2 and C to 3. Moving {2, 1} into row 2 puts B before C, so the order of the given list does
// not count. Moves announce cell by cell with role 2, Qt::EditRole, and a "changed" after each
// cell, before the closing pair; the other operations name no role.
INSTANTIATE_TEST_SUITE_P(
    Slots, RowSlots,
    testing::Values(
        RowCase{"RemoveRowOne",
                {{"A", 0, 0}, {"B", 1, 0}, {"C", 1, 1}, {"D", 2, 0}, {"E", -1, 0}},
                [](GroupNamesFacesModel& m) { return Void([&] { m.removeRow(1); }); }, -1,
                {"A 0:0", "B -1:0", "C -1:1", "D 1:0", "E -1:0"},
                QStringList{"data 1,11-1,11 []", "data 2,11-2,11 []", "data 3,11-3,11 []"} + Arranged},
        RowCase{"SwapRowsWithAnEmptyRow",
                {{"A", 0, 0}, {"B", 0, 1}, {"C", 1, 0}},
                [](GroupNamesFacesModel& m) { return Void([&] { m.swapRows(0, 2); }); }, -1,
                {"A 2:0", "B 2:1", "C 1:0"},
                QStringList{"data 0,11-0,11 []", "data 1,11-1,11 []"} + Arranged},
        RowCase{"InsertRowNameInTheMiddle", ThreeInRowZero + QList<Place>{{"D", 1, 1}},
                [](GroupNamesFacesModel& m) { return m.insertRowName(0, 1); }, 4,
                {"A 0:0", "B 0:2", "C 0:3", "D 1:1", " 0:1"},
                QStringList{"inserted 4-4", "data 1,12-1,12 []", "data 2,12-2,12 []", "faceAdded 4"} + Arranged},
        RowCase{"InsertRowNameAtTheEnd", ThreeInRowZero,
                [](GroupNamesFacesModel& m) { return m.insertRowName(0); }, 3,
                {"A 0:0", "B 0:1", "C 0:2", " 0:3"}, QStringList{"inserted 3-3", "faceAdded 3"} + Arranged},
        RowCase{"InsertRowNameOnAnEmptyRow", ThreeInRowZero,
                [](GroupNamesFacesModel& m) { return m.insertRowName(1); }, 3,
                {"A 0:0", "B 0:1", "C 0:2", " 1:0"}, QStringList{"inserted 3-3", "faceAdded 3"} + Arranged},
        RowCase{"RemoveRowNameOfAnEmptyPlace", ThreeInRowZero,
                [](GroupNamesFacesModel& m) { return Void([&] { m.removeRowName(0, 5); }); }, -1,
                {"A 0:0", "B 0:1", "C 0:2"}, {}},
        RowCase{"RemoveRowNameClosesTheGap", ThreeInRowZero + QList<Place>{{"D", 1, 2}},
                [](GroupNamesFacesModel& m) { return Void([&] { m.removeRowName(0, 1); }); }, -1,
                {"A 0:0", "C 0:1", "D 1:2"}, QStringList{"removed 1-1", "data 1,12-1,12 []"} + Arranged},
        RowCase{"SwapRowNames", ThreeInRowZero + QList<Place>{{"D", 1, 0}},
                [](GroupNamesFacesModel& m) { return Void([&] { m.swapRowNames(0, 2, 0); }); }, -1,
                {"A 0:2", "B 0:1", "C 0:0", "D 1:0"},
                QStringList{"data 0,12-0,12 []", "data 2,12-2,12 []"} + Arranged},
        RowCase{"OrphanAll", {{"A", 0, 0}, {"B", 1, 0}},
                [](GroupNamesFacesModel& m) { return Void([&] { m.orphanAll(); }); }, -1, {"A -1:-1", "B -1:-1"},
                QStringList{"data 0,11-1,12 []"} + Arranged},
        RowCase{"OrphanAllWithoutFaces", {}, [](GroupNamesFacesModel& m) { return Void([&] { m.orphanAll(); }); },
                -1, {}, {}},
        RowCase{"MoveBeforeTheFirst", ThreeInRowZero,
                [](GroupNamesFacesModel& m) { return Void([&] { m.moveRowNames({2}, 0, 0); }); }, -1,
                {"A 0:1", "B 0:2", "C 0:0"},
                QStringList{"data 0,12-0,12 [2]", "changed", "data 1,12-1,12 [2]", "changed", "data 2,12-2,12 [2]",
                            "changed"}
                    + Arranged},
        RowCase{"MoveToTheEnd", ThreeInRowZero,
                [](GroupNamesFacesModel& m) { return Void([&] { m.moveRowNames({0}, 0); }); }, -1,
                {"A 0:2", "B 0:0", "C 0:1"},
                QStringList{"data 0,12-0,12 [2]", "changed", "data 1,12-1,12 [2]", "changed", "data 2,12-2,12 [2]",
                            "changed"}
                    + Arranged},
        RowCase{"MoveFromTwoRowsIntoAThird", {{"A", 0, 0}, {"B", 0, 1}, {"C", 1, 0}, {"D", 2, 0}},
                [](GroupNamesFacesModel& m) { return Void([&] { m.moveRowNames({2, 1}, 2); }); }, -1,
                {"A 0:0", "B 2:1", "C 2:2", "D 2:0"},
                QStringList{"data 1,11-1,11 [2]", "changed", "data 2,11-2,11 [2]", "changed", "data 2,12-2,12 [2]",
                            "changed"}
                    + Arranged},
        RowCase{"MoveOutOfEveryRow", {{"A", 0, 0}, {"B", 0, 1}, {"E", -1, 0}},
                [](GroupNamesFacesModel& m) { return Void([&] { m.moveRowNames({1}, -1, 0); }); }, -1,
                {"A 0:0", "B -1:0", "E -1:1"},
                QStringList{"data 1,11-1,11 [2]", "changed", "data 1,12-1,12 [2]", "changed", "data 2,12-2,12 [2]",
                            "changed"}
                    + Arranged}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// A and B both claim 0:0. The test leaves open which of them keeps position 0, so the two
// positions are sorted before the comparison. C is alone in its row and must not move.
TEST_F(RowSlotsTest, ArrangeSeparatesTwoFacesAtOnePlace)
{
    model.reset(Faces({{"A", 0, 0}, {"B", 0, 0}, {"C", 1, 0}}));
    model.createArranger()->arrange();
    QList<int> positions{model.facePosition(0).second, model.facePosition(1).second};
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, QList<int>({0, 1}));
    EXPECT_EQ(model.facePosition(2), qMakePair(1, 0));
}

// Each orphan goes before the face that holds its place among the faces in no row.
TEST_F(RowSlotsTest, OrphansKeepTheOrderOfTheCalls)
{
    // C is orphaned first and gets position 0, which pushes E to 1; A follows at 2. B is the only
    // face left in row 0 and closes up from position 1 to 0.
    model.reset(Faces({{"A", 0, 0}, {"B", 0, 1}, {"C", 0, 2}, {"E", -1, 0}}));
    const auto arranger = model.createArranger();
    EXPECT_TRUE(arranger->orphan(2));
    EXPECT_TRUE(arranger->orphan(0));
    arranger->arrange();
    EXPECT_EQ(Places(model), QStringList({"A -1:2", "B 0:0", "C -1:0", "E -1:1"}));
}

struct FormatCase {
    std::string name;
    QString type;
    bool has;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class DragFormats : public testing::TestWithParam<FormatCase> {};

// The type is only a mark: hasFormat accepts it, yet no format is listed and no bytes come out.
// The faces travel in the object's face_ixs, so a receiver has to cast to the class and cannot
// read them through data().
TEST_P(DragFormats, MatchOnlyTheExactType)
{
    GroupNameFacesRowsMimeData data;
    EXPECT_EQ(data.hasFormat(GetParam().type), GetParam().has);
    EXPECT_TRUE(data.formats().isEmpty());
    EXPECT_FALSE(data.data(GetParam().type).size());
}

INSTANTIATE_TEST_SUITE_P(Types, DragFormats,
                         testing::Values(FormatCase{"Exact", "application/group.names.faces.rows", true},
                                         FormatCase{"Capitals", "APPLICATION/GROUP.NAMES.FACES.ROWS", false},
                                         FormatCase{"Text", "text/plain", false},
                                         FormatCase{"NoType", "", false}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Three of the four cells lie in row 2, so the drag must carry face 2 once, besides face 0.
TEST_F(RowSlotsTest, DragCarriesEachFaceOnce)
{
    model.reset(Faces(ThreeInRowZero));
    EXPECT_EQ(model.mimeTypes(), QStringList({"application/group.names.faces.rows"}));
    // The caller owns the object that mimeData returns, hence the unique_ptr.
    const std::unique_ptr<QMimeData> data(
        model.mimeData({model.index(2, 0), model.index(0, 3), model.index(2, 7), model.index(2, 12)}));
    const auto* faces = dynamic_cast<const GroupNameFacesRowsMimeData*>(data.get());
    ASSERT_NE(faces, nullptr);
    QList<int> face_ixs = faces->face_ixs;
    // Sorted because the order of the faces in the drag is not part of what is tested.
    std::sort(face_ixs.begin(), face_ixs.end());
    EXPECT_EQ(face_ixs, QList<int>({0, 2}));
}

} // namespace
