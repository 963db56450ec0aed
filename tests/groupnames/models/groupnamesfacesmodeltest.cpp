/*
 * Checks what the faces model shows in its cells, how it crops and caches images, and how naming a
 * face changes its status, keys and signals. Tests load faces, start a signal log, act, and
 * compare the cells and the exact list of notices. Below the faces the model has one extra end
 * row, which becomes a face when something is written to it or a naming slot is called on it. In
 * the status numbers, 0 is no name, 1 recognized, 2 matched, 3 typed text and 4 ignored.
 */
#include "groupnames/models/groupnamesfacesmodel.h"

#include "groupnames/models/groupnamesfacessources.h"
#include "groupnames/models/signallog.h"
#include "shell/qstringprinter.h"
#include "shell/warninglog.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QMetaType>
#include <QRectF>
#include <QSequentialIterable>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Returns as many images as the key has characters, with widths 1, 2 and so on, so "K1" gives two
// images, of widths 1 and 2, and an empty key gives none. Calls are counted per key, which lets a
// test see whether the model asked again.
class CountingImages : public GroupNamesFacesImagesSource {
public:
    QList<QPair<QByteArray, QImage>> images(const QString& key) override
    {
        // Counted before anything is built, so a request with an empty key leaves a trace too.
        ++calls[key];
        QList<QPair<QByteArray, QImage>> entries;
        for (int i = 0; i < key.size(); ++i)
            entries.append({QByteArray("template"), QImage(i + 1, 1, QImage::Format_RGB32)});
        return entries;
    }
    QHash<QString, int> calls;
};

// The name contains the key, so a cell's text tells which of the face's keys it was made from.
class NamingDescriptions : public GroupNamesFacesDescriptionSource {
public:
    QString description(const QString& key) override { return "Name of " + key; }
};

// x and y are the centre of the box, not its corner, and all four numbers are fractions of the
// image.
Face Box(double x, double y, double cx, double cy)
{
    Face face;
    face.captureX = x;
    face.captureY = y;
    face.captureCX = cx;
    face.captureCY = cy;
    return face;
}

// The place and the box are the same for every face made here, so the tests that use it differ
// only in status, keys and text.
GroupNameFace Named(int status, const QString& recognizedKey, const QString& matchedKey, const QString& text = {})
{
    GroupNameFace face(0, 0);
    face.face = Box(0.5, 0.5, 0.1, 0.1);
    face.status = status;
    face.recognizedKey = recognizedKey;
    face.matchedKey = matchedKey;
    face.text = text;
    return face;
}

// A model with its sources, watched by the model tester; no warnings may be left at the end.
class FacesModelTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.text(); }

    // Call it after the faces are loaded unless the load itself is under test. Standard model
    // signals land in the same list as the ones watched here, so their order relative to each
    // other is checked as well.
    std::unique_ptr<SignalLog> Watch()
    {
        auto log = std::make_unique<SignalLog>(model);
        log->watch(model, &GroupNamesFacesModel::facesReset, "facesReset");
        log->watch(model, &GroupNamesFacesModel::facesArranged, "facesArranged");
        log->watch(model, &GroupNamesFacesModel::imageCleared, "imageCleared");
        log->watch(model, &GroupNamesFacesModel::faceAdded, "faceAdded");
        log->watch(model, &GroupNamesFacesModel::faceInstantiated, "faceInstantiated");
        log->watch(model, &GroupNamesFacesModel::faceRecognized, "faceRecognized");
        log->watch(model, &GroupNamesFacesModel::faceIgnored, "faceIgnored");
        log->watch(model, &GroupNamesFacesModel::faceMatched, "faceMatched");
        log->watch(model, &GroupNamesFacesModel::faceEmptied, "faceEmptied");
        log->watch(model, &GroupNamesFacesModel::changed, "changed");
        return log;
    }
    QVariant Cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }

    // The warnings must outlive the model and its tester, and the two sources must outlive the
    // model that points to them, so the order of these members has to stay.
    WarningLog warnings;
    CountingImages images;
    NamingDescriptions descriptions;
    GroupNamesFacesModel model{&images, &descriptions};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

// The end row counts in rowCount but not in faceCount. It shows no values, carries its mark in
// every column and in the vertical header, and takes drops without being draggable itself.
TEST_F(FacesModelTest, EmptyModelHasOnlyTheEndRow)
{
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 13);
    EXPECT_TRUE(model.isFaceEnd(0));
    for (int column = 0; column < model.columnCount(); ++column) {
        EXPECT_EQ(Cell(0, column, GroupNamesFacesModel::EndRowRole), QVariant(true));
        EXPECT_FALSE(Cell(0, column).isValid());
        EXPECT_FALSE(Cell(0, column, Qt::EditRole).isValid());
    }
    EXPECT_EQ(model.headerData(0, Qt::Vertical, GroupNamesFacesModel::EndRowRole), QVariant(true));
    const Qt::ItemFlags flags = model.flags(model.index(0, 7));
    EXPECT_TRUE(flags & Qt::ItemIsDropEnabled);
    EXPECT_FALSE(flags & Qt::ItemIsDragEnabled);
    EXPECT_EQ(model.supportedDropActions(), Qt::MoveAction);
}

TEST_F(FacesModelTest, AddedBoxShowsItsPercentsAndCentreId)
{
    const auto log = Watch();
    // A drawn box has no id of its own, so the model forms one from its centre. It also has no
    // place yet, which reads as -1 for both row and position.
    model.add(Box(0.4231, 0.3305, 0.105, 0.14));
    EXPECT_EQ(Cell(0, 0).toString(), "0.4231,0.3305");
    // The double nearest 0.3305 lies a little above it, so its percent rounds up to 33.1.
    EXPECT_EQ(Cell(0, 1).toString(), "42.3,33.1 10.5x14.0");
    // The edit value is the box with its corner at the centre less half the size: 0.4231 - 0.0525
    // across and 0.3305 - 0.07 down.
    EXPECT_EQ(Cell(0, 1, Qt::EditRole).toRectF(), QRectF(0.4231 - 0.0525, 0.3305 - 0.07, 0.105, 0.14));
    EXPECT_EQ(model.facePosition(0), qMakePair(-1, -1));
    EXPECT_EQ(Cell(0, 0, GroupNamesFacesModel::EndRowRole), QVariant(false));
    // The new face took index 0, so the end row has moved down to 1.
    EXPECT_EQ(Cell(1, 0, GroupNamesFacesModel::EndRowRole), QVariant(true));
    const Qt::ItemFlags flags = model.flags(model.index(0, 0));
    EXPECT_TRUE(flags & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(flags & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 8)) & Qt::ItemIsEditable);
    // The owner saves a page only after a change notice, so a drawn box must announce one.
    EXPECT_EQ(log->entries, QStringList({"inserted 0-0", "changed"}));
}

TEST_F(FacesModelTest, RemovedFaceAnnouncesAChange)
{
    model.add(Box(0.2, 0.2, 0.1, 0.1));
    model.add(Box(0.6, 0.2, 0.1, 0.1));
    // Started after both boxes were added, so only the removal is in the log. The second face then
    // moves up to index 0, and its cells must follow.
    const auto log = Watch();
    model.remove(0);
    EXPECT_EQ(log->entries, QStringList({"removed 0-0", "changed"}));
    EXPECT_EQ(model.faceCount(), 1);
    EXPECT_EQ(Cell(0, 0).toString(), "0.6,0.2");
}

TEST_F(FacesModelTest, RowsOfDetectedFacesGetRowAndPositionIds)
{
    const auto log = Watch();
    const Face face = Box(0.5, 0.5, 0.1, 0.1);
    // The outer list gives the rows and the inner ones the positions, and the id is
    // "row:position". With rows of 4 and 1, index 3 becomes 0:3 and index 4 becomes 1:0; the end
    // row makes six rows in all.
    model.reset(QList<QList<Face>>{{face, face, face, face}, {face}});
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.faceCount(), 5);
    EXPECT_EQ(Cell(3, 0).toString(), "0:3");
    EXPECT_EQ(Cell(4, 0).toString(), "1:0");
    EXPECT_EQ(model.facePosition(3), qMakePair(0, 3));
    EXPECT_EQ(model.rowNameCount(0), 4);
    EXPECT_EQ(model.faceAt(1, 0, 7), model.index(4, 7));
    // Row 1 has only position 0, so asking for position 1 gives an invalid index and not the end
    // row.
    EXPECT_FALSE(model.faceAt(1, 1, 7).isValid());
    EXPECT_EQ(log->entries, QStringList({"reset", "facesReset", "facesArranged", "changed"}));
}

TEST_F(FacesModelTest, PlacesAndBoxesShowOnlyWhenComplete)
{
    // A row without a position is half a place: the display leaves both cells blank, while the
    // edit role still gives the raw 3 and -1. The second face has a complete place but a box of
    // zero width, which yields neither a rectangle nor an image in either role.
    GroupNameFace unplaced(3, -1);
    GroupNameFace flat(0, 0);
    flat.face = Box(0.5, 0.5, 0.0, 0.2);
    model.reset(QList<GroupNameFace>{unplaced, flat});
    EXPECT_FALSE(Cell(0, 11).isValid());
    EXPECT_FALSE(Cell(0, 12).isValid());
    EXPECT_EQ(Cell(0, 11, Qt::EditRole), QVariant(3));
    EXPECT_EQ(Cell(0, 12, Qt::EditRole), QVariant(-1));
    EXPECT_EQ(Cell(1, 11), QVariant(0));
    for (int column : {1, 2}) {
        EXPECT_FALSE(Cell(1, column).isValid());
        EXPECT_FALSE(Cell(1, column, Qt::EditRole).isValid());
    }
}

TEST_F(FacesModelTest, ColumnsNameTheSubjects)
{
    // Column 10 follows the status. The matched face shows the name of K2 although it also has the
    // text Ann, the typed one shows Bob, and the last shows nothing, since its recognized key K1
    // does not count at status 0. For the same reason its faceKey is empty, and it is found under
    // the empty key together with the typed face.
    model.reset(QList<GroupNameFace>{Named(2, "K1", "K2", "Ann"), Named(3, "", "", "Bob"), Named(0, "K1", "")});
    EXPECT_EQ(Cell(0, 3).toString(), "Matched");
    EXPECT_EQ(Cell(0, 3, Qt::EditRole), QVariant(2));
    EXPECT_EQ(Cell(0, 5).toString(), "Name of K1");
    EXPECT_EQ(Cell(0, 5, Qt::EditRole).toString(), "K1");
    EXPECT_EQ(Cell(0, 6).toString(), "Name of K2");
    EXPECT_EQ(Cell(0, 10).toString(), "Name of K2");
    EXPECT_EQ(Cell(1, 10).toString(), "Bob");
    EXPECT_FALSE(Cell(2, 3).isValid());
    EXPECT_FALSE(Cell(2, 10).isValid());
    EXPECT_EQ(model.faceKey(0), "K2");
    EXPECT_EQ(model.faceKey(2), "");
    EXPECT_EQ(model.facesWithKey(""), QList<int>({1, 2}));
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Face ID", "Face Rectangle", "Face Image", "Status", "Recognized Images",
                                    "Recognized Key", "Matched Key", "Text", "Prefix", "Suffix", "With", "Row",
                                    "Position"}));
}

TEST_F(FacesModelTest, RefreshAnnouncesTheFacesBoundToTheKey)
{
    // The bound key depends on the status: the first face is bound to K1 by recognition and the
    // third by its match, while the second is bound to K2. Only column 10 of the first and third
    // is announced, and without "changed", as no face was altered.
    model.reset(QList<GroupNameFace>{Named(1, "K1", ""), Named(2, "K0", "K2"), Named(2, "K1", "K1")});
    const auto log = Watch();
    model.refresh("K1");
    EXPECT_EQ(log->entries, QStringList({"data 0,10-0,10 []", "data 2,10-2,10 []"}));
}

TEST_F(FacesModelTest, WritingCellsKeepsTheStatus)
{
    model.reset(QList<GroupNameFace>{Named(1, "K1", "")});
    const auto log = Watch();
    // Typing a text into a recognized face leaves its status at 1, and writing the row alone keeps
    // the position at 0.
    EXPECT_TRUE(model.setData(model.index(0, 7), "Ann"));
    EXPECT_EQ(model.faceStatus(0), 1);
    EXPECT_TRUE(model.setData(model.index(0, 11), 4));
    EXPECT_EQ(model.facePosition(0), qMakePair(4, 0));
    // The id and the box cannot be written, and neither a role other than the edit role nor an
    // invalid index is accepted. These four calls must leave no entry in the log.
    EXPECT_FALSE(model.setData(model.index(0, 0), "id"));
    EXPECT_FALSE(model.setData(model.index(0, 1), QRectF(0, 0, 1, 1)));
    EXPECT_FALSE(model.setData(model.index(0, 8), "Dr", Qt::DisplayRole));
    EXPECT_FALSE(model.setData(QModelIndex(), "x"));
    EXPECT_EQ(log->entries, QStringList({"data 0,7-0,7 [2]", "changed", "data 0,11-0,11 [2]", "changed"}));
    EXPECT_EQ(model.faces().at(0).text, "Ann");
}

// The false result does not mean that nothing happened: the end row has already been turned into a
// face when the role is refused. The face stays, with an empty text, and its creation is
// announced.
TEST_F(FacesModelTest, EndRowWrittenWithAnotherRoleStillBecomesAFace)
{
    const auto log = Watch();
    EXPECT_FALSE(model.setData(model.index(0, 7), "Ann", Qt::DisplayRole));
    EXPECT_EQ(model.faceCount(), 1);
    EXPECT_EQ(model.faces().at(0).text, "");
    EXPECT_EQ(log->entries,
              QStringList({"inserted 0-0", "changed", "faceInstantiated 0", "data 0,0-0,12 [258]"}));
}

// A picture whose every pixel tells where it is, so that a crop shows what it was cut from.
QImage Positions()
{
    // With 64 pixels a side, a coordinate fits into a colour byte, so red gives the x and green
    // the y of a pixel without loss.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

TEST_F(FacesModelTest, CropsGrowOnlyWhereTheImageAllows)
{
    model.setImage(Positions());
    // Fractions of 64 chosen to be exact, so that the pixel edges are known.
    GroupNameFace middle(0, 0);
    // In pixels the centre is 32 and the side 16, so the crop runs from 24 to 40. An inflate of
    // 0.5 adds 8 pixels in all, 4 on each side, which gives 20 to 44: a size of 24 with (20, 20)
    // as its first pixel.
    middle.face = Box(0.5, 0.5, 0.25, 0.25);
    GroupNameFace border(0, 1);
    // Its left edge is already at pixel 0, so growing would start at -4. The crop then stays at 16
    // by 16 from (0, 24) and does not grow downwards or upwards either.
    border.face = Box(0.125, 0.5, 0.25, 0.25);
    model.reset(QList<GroupNameFace>{middle, border});
    EXPECT_EQ(Cell(0, 2).value<QImage>().size(), QSize(16, 16));

    const auto log = Watch();
    model.setInflate(0.5, 0.5);
    // Repeating the same values must be silent: the log below holds a single notice, for the image
    // column of both faces.
    model.setInflate(0.5, 0.5);
    EXPECT_EQ(log->entries, QStringList({"data 0,2-1,2 []"}));

    const QImage grown = Cell(0, 2).value<QImage>();
    EXPECT_EQ(grown.size(), QSize(24, 24));
    EXPECT_EQ(grown.pixel(0, 0), qRgb(20, 20, 0));
    const QImage plain = Cell(1, 2).value<QImage>();
    EXPECT_EQ(plain.size(), QSize(16, 16));
    EXPECT_EQ(plain.pixel(0, 0), qRgb(0, 24, 0));
}

TEST_F(FacesModelTest, ReferenceImagesAreAskedOncePerKey)
{
    model.reset(QList<GroupNameFace>{Named(1, "K1", ""), Named(1, "K1", ""), Named(0, "", "")});
    // QList<QImage> has to be a registered type before any cell is read, so that readers can take
    // the images out of the variant and walk through them.
    EXPECT_NE(QMetaType::type("QList<QImage>"), QMetaType::UnknownType);
    // The first round fills the cache and the second reads from it. Two faces with K1 read twice
    // still make one request, and the empty key is remembered in the same way although it has no
    // images.
    for (int round = 0; round < 2; ++round) {
        const QVariant value = Cell(0, 4);
        ASSERT_TRUE(value.canConvert<QVariantList>());
        EXPECT_EQ(value.value<QSequentialIterable>().size(), 2);
        EXPECT_EQ(Cell(1, 4).value<QList<QImage>>().at(1).width(), 2);
        EXPECT_TRUE(Cell(2, 4).value<QList<QImage>>().isEmpty());
    }
    EXPECT_EQ(images.calls.value("K1"), 1);
    EXPECT_EQ(images.calls.value(""), 1);
    // sourceImages goes past the cache and asks the source again, which makes two requests for K1.
    EXPECT_EQ(model.sourceImages("K1").size(), 2);
    EXPECT_EQ(images.calls.value("K1"), 2);

    // Clearing drops the cached images as well, so the next read of K1 is the third request.
    model.clear();
    model.reset(QList<GroupNameFace>{Named(1, "K1", "")});
    Cell(0, 4);
    EXPECT_EQ(images.calls.value("K1"), 3);
}

TEST_F(FacesModelTest, ClearEmptiesFacesAndImage)
{
    model.setImage(Positions());
    model.add(Box(0.5, 0.5, 0.25, 0.25));
    const auto log = Watch();
    model.clear();
    // With nothing left to remove, the second call still reports imageCleared. Neither call sends
    // "changed", so a listener for changes does not hear that the faces are gone.
    model.clear();
    EXPECT_EQ(log->entries, QStringList({"removed 0-0", "imageCleared", "imageCleared"}));
    model.add(Box(0.5, 0.5, 0.25, 0.25));
    // The image went with the faces, so a box added later has nothing to be cut from and its crop
    // is null.
    EXPECT_TRUE(Cell(0, 2).value<QImage>().isNull());
}

using Slot = std::function<void(GroupNamesFacesModel&, int)>;

// The start face, one naming slot, and the state and signals it must lead to. An empty emitted
// list means that the slot must do nothing, not even send the notice for the columns.
struct NamingCase {
    std::string name;
    GroupNameFace start;
    Slot slot;
    int status;
    QString recognizedKey;
    QString matchedKey;
    QString text;
    QStringList emitted; // after the notice of columns 3 to 10, when anything changed
};

void PrintTo(const NamingCase& c, std::ostream* os)
{
    *os << c.name;
}

// The key is captured by value, because the returned slot runs long after the argument is gone. A
// new key is taken from any status and drops a match, but an empty key does not lift an ignored
// face.
const Slot Recognize(const QString& key)
{
    return [key](GroupNamesFacesModel& model, int face_ix) { model.recognize(face_ix, key); };
}
// A match is taken at status 0, 3 or 4 and refused at 1 or 2, so a face that already has a subject
// must be emptied or reset first. An empty key sets the status to 0.
const Slot Match(const QString& key)
{
    return [key](GroupNamesFacesModel& model, int face_ix) { model.match(face_ix, key); };
}
const Slot Ignore = [](GroupNamesFacesModel& model, int face_ix) { model.ignore(face_ix); };
// Emptying changes the status alone. The keys and the text stay, and this is what lets a later
// revert bring back the recognized name.
const Slot Empty = [](GroupNamesFacesModel& model, int face_ix) { model.empty(face_ix); };
// Goes back to the recognized key with status 1 and drops the match and the text. Without a
// recognized key nothing happens and nothing is announced.
const Slot Revert = [](GroupNamesFacesModel& model, int face_ix) { model.revert(face_ix); };
// Clears the status and both keys but leaves the text. It reports a change even when the face was
// blank to begin with.
const Slot ResetNaming = [](GroupNamesFacesModel& model, int face_ix) { model.reset(face_ix); };

const QStringList None;

class FacesModelNaming : public FacesModelTest, public testing::WithParamInterface<NamingCase> {};

TEST_P(FacesModelNaming, ChangesStatusKeysAndSignals)
{
    const NamingCase& c = GetParam();
    GroupNameFace other(0, 1);
    // The tested face is the second, so a slot that ignored its index would change the wrong face
    // or send a 0 in its signals.
    model.reset(QList<GroupNameFace>{other, c.start});
    const auto log = Watch();
    c.slot(model, 1);
    const GroupNameFace face = model.faces().at(1);
    EXPECT_EQ(face.status, c.status);
    EXPECT_EQ(face.recognizedKey, c.recognizedKey);
    EXPECT_EQ(face.matchedKey, c.matchedKey);
    EXPECT_EQ(face.text, c.text);
    QStringList expected;
    if (!c.emitted.isEmpty())
        expected << "data 1,3-1,10 []" << c.emitted;
    EXPECT_EQ(log->entries, expected);
    // The lookup by key has to keep up with the change. This also holds for faces bound to no key,
    // which are found under the empty one.
    EXPECT_EQ(model.facesWithKey(face.boundKey()).contains(1), true);
}

// In these lists the slot's own signal comes before "changed". The 1 is the index of the tested
// face, which both suites below keep at 1 so that they can share the lists.
const QStringList Recognized{"faceRecognized 1", "changed"};
const QStringList Matched{"faceMatched 1", "changed"};
const QStringList Ignored{"faceIgnored 1", "changed"};
const QStringList Emptied{"faceEmptied 1", "changed"};
// Revert and reset have no signal of their own, so only the general one is expected.
const QStringList Changed{"changed"};

// EmptyRecognizedKeepsKey and RevertEmptied form a pair: status 1 with K1 becomes 0 with K1 kept,
// and reverting from there gives 1 again. In MatchTextKeepsText the text Ann survives under the
// match, whereas RevertMatched removes it.
INSTANTIATE_TEST_SUITE_P(
    Slots, FacesModelNaming,
    testing::Values(
        NamingCase{"RecognizeNone", Named(0, "", ""), Recognize("K2"), 1, "K2", "", "", Recognized},
        NamingCase{"RecognizeWithTheSameKey", Named(1, "K1", ""), Recognize("K1"), 1, "K1", "", "", None},
        NamingCase{"RecognizeIgnoredWithNoKey", Named(4, "", ""), Recognize(""), 4, "", "", "", None},
        NamingCase{"RecognizeMatchedWithNoKey", Named(2, "K1", "K2"), Recognize(""), 0, "", "", "", Recognized},
        NamingCase{"RecognizeTextKeepsText", Named(3, "", "", "Ann"), Recognize("K2"), 1, "K2", "", "Ann",
                   Recognized},
        NamingCase{"MatchNone", Named(0, "", ""), Match("K2"), 2, "", "K2", "", Matched},
        NamingCase{"MatchRecognized", Named(1, "K1", ""), Match("K2"), 1, "K1", "", "", None},
        NamingCase{"MatchMatched", Named(2, "K1", "K2"), Match("K3"), 2, "K1", "K2", "", None},
        NamingCase{"MatchIgnored", Named(4, "", ""), Match("K2"), 2, "", "K2", "", Matched},
        NamingCase{"MatchTextKeepsText", Named(3, "K1", "", "Ann"), Match("K2"), 2, "K1", "K2", "Ann", Matched},
        NamingCase{"MatchWithNoKey", Named(0, "", "K2"), Match(""), 0, "", "", "", Matched},
        NamingCase{"IgnoreNone", Named(0, "", ""), Ignore, 4, "", "", "", Ignored},
        NamingCase{"IgnoreMatched", Named(2, "K1", "K2", "Ann"), Ignore, 4, "", "", "Ann", Ignored},
        NamingCase{"EmptyNone", Named(0, "K1", ""), Empty, 0, "K1", "", "", None},
        NamingCase{"EmptyRecognizedKeepsKey", Named(1, "K1", ""), Empty, 0, "K1", "", "", Emptied},
        NamingCase{"EmptyMatchedKeepsKeys", Named(2, "K1", "K2", "Ann"), Empty, 0, "K1", "K2", "Ann", Emptied},
        NamingCase{"EmptyIgnored", Named(4, "", ""), Empty, 0, "", "", "", Emptied},
        NamingCase{"RevertEmptied", Named(0, "K1", ""), Revert, 1, "K1", "", "", Changed},
        NamingCase{"RevertMatched", Named(2, "K1", "K2", "Ann"), Revert, 1, "K1", "", "", Changed},
        NamingCase{"RevertWithoutRecognizedKey", Named(3, "", "", "Ann"), Revert, 3, "", "", "Ann", None},
        NamingCase{"ResetMatchedKeepsText", Named(2, "K1", "K2", "Ann"), ResetNaming, 0, "", "", "Ann", Changed},
        NamingCase{"ResetNone", Named(0, "", ""), ResetNaming, 0, "", "", "", Changed}),
    [](const testing::TestParamInfo<NamingCase>& info) { return info.param.name; });

struct EndRowCase {
    std::string name;
    Slot slot;
    int status;
    QStringList emitted; // after the instantiation
};

void PrintTo(const EndRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class FacesModelEndRow : public FacesModelTest, public testing::WithParamInterface<EndRowCase> {};

TEST_P(FacesModelEndRow, FirstBecomesAFace)
{
    // One face sits at index 0, so index 1 is the end row when the slot is called on it.
    model.add(Box(0.5, 0.5, 0.1, 0.1));
    const auto log = Watch();
    GetParam().slot(model, 1);
    EXPECT_EQ(model.faceCount(), 2);
    EXPECT_EQ(model.faceStatus(1), GetParam().status);
    EXPECT_EQ(model.faces().at(1).id, "");
    // The creation is announced in full before the slot's own entries. Unlike a drawn box, the new
    // face has an empty id.
    const QStringList expected =
        QStringList({"inserted 1-1", "changed", "faceInstantiated 1", "data 1,0-1,12 [258]"}) + GetParam().emitted;
    EXPECT_EQ(log->entries, expected);
}

const QStringList Notice{"data 1,3-1,10 []"};

// Empty and Revert find nothing to do on a blank face and add no entries, yet the face they called
// into being remains. Reset changes no value either but still sends its notice and "changed".
INSTANTIATE_TEST_SUITE_P(
    Slots, FacesModelEndRow,
    testing::Values(EndRowCase{"Recognize", Recognize("K1"), 1, Notice + Recognized},
                    EndRowCase{"Match", Match("K1"), 2, Notice + Matched},
                    EndRowCase{"Ignore", Ignore, 4, Notice + Ignored},
                    EndRowCase{"Empty", Empty, 0, None},
                    EndRowCase{"Revert", Revert, 0, None},
                    EndRowCase{"Reset", ResetNaming, 0, Notice + Changed}),
    [](const testing::TestParamInfo<EndRowCase>& info) { return info.param.name; });

} // namespace
