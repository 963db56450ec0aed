// The faces, detail values and extras of SQL images: the rows each write leaves, what it
// announces, what a failure leaves behind, and that a fresh back end reads back what was written.

#include "document/sqlbackend/sqlimagejob.h"
#include "oleauto/date.h"
#include "shell/controls/gridcellvalue.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Callers vary captureX and the template type alone, so tests tell faces apart by captureX.
// Landmarks other than le.p, le.p2 and c keep their default, which lets a round trip cover set and
// untouched points at once.
Face FaceAt(double x, std::int32_t templateType = 7)
{
    Face face;
    face.captureX = x;
    face.captureY = 0.25;
    face.captureCX = 0.125;
    face.captureCY = 0.5;
    face.pitch = 0.01;
    face.yaw = -0.02;
    face.roll = 0.03;
    face.leftEye = EyeEstimate{1, 0.75};
    face.rightEye = EyeEstimate{0, 0.5};
    face.templateType = templateType;
    // The length 14 is needed because of the zero byte in the middle: 8 letters, the zero and 5
    // letters. Without it the array would end at the zero and hold "template" alone, and a binary
    // template cut short in storage would go unnoticed.
    face.templateValue = QByteArray("template\0bytes", 14);
    face.landmarks.le.p = QPointF(-0.1, -0.2);
    face.landmarks.le.p2 = QPointF(-0.15, -0.2);
    face.landmarks.c = QPointF(0.0, 0.4);
    return face;
}

// Equal coordinates, or both not a number.
bool SameCoordinate(double a, double b)
{
    // A plain == is false for two NaNs, so points that were never set would count as different
    // after a correct round trip. A NaN against a number still gives false.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Numbers are compared exactly, not within a tolerance, so a column that rounds a double fails
// here. Landmarks go through Face::toPointList, which lets one loop compare them in the same order
// on both sides.
void ExpectSameFace(const Face& read, const Face& written)
{
    EXPECT_EQ(read.captureX, written.captureX);
    EXPECT_EQ(read.captureY, written.captureY);
    EXPECT_EQ(read.captureCX, written.captureCX);
    EXPECT_EQ(read.captureCY, written.captureCY);
    EXPECT_EQ(read.pitch, written.pitch);
    EXPECT_EQ(read.yaw, written.yaw);
    EXPECT_EQ(read.roll, written.roll);
    EXPECT_EQ(read.leftEye.state, written.leftEye.state);
    EXPECT_EQ(read.leftEye.score, written.leftEye.score);
    EXPECT_EQ(read.rightEye.state, written.rightEye.state);
    EXPECT_EQ(read.rightEye.score, written.rightEye.score);
    EXPECT_EQ(read.templateType, written.templateType);
    EXPECT_EQ(read.templateValue, written.templateValue);
    const QList<QPointF> readPoints = Face::toPointList(read.landmarks);
    const QList<QPointF> writtenPoints = Face::toPointList(written.landmarks);
    // Guards the indexing below. A failure returns from this helper alone; the calling test goes
    // on.
    ASSERT_EQ(readPoints.size(), writtenPoints.size());
    for (int i = 0; i < readPoints.size(); ++i) {
        EXPECT_TRUE(SameCoordinate(readPoints[i].x(), writtenPoints[i].x())) << "point " << i;
        EXPECT_TRUE(SameCoordinate(readPoints[i].y(), writtenPoints[i].y())) << "point " << i;
    }
}

// Reads the ImageFaces rows of the fixture's one image directly with SQL, so expectations about
// storage do not depend on the back end's own reading code.
class SqlImageFaces : public sqlbackendtest::SqlOneImageJob {
protected:
    int FaceRows() { return Count("SELECT COUNT(*) FROM ImageFaces WHERE ImageID=" + image.toStdString()); }
    // The column goes into the statement as it stands, so an expression such as
    // HEX(LEFT(Landmarks,8)) works too. A null comes back as the text NULL, which the eye estimate
    // cases compare against.
    std::string FaceColumn(const std::string& column, int index)
    {
        return Scalar("SELECT IFNULL(" + column + ",'NULL') FROM ImageFaces WHERE ImageID=" + image.toStdString()
                      + " AND FaceIndex=" + std::to_string(index));
    }
};

TEST_F(SqlImageFaces, TwoFacesAfterThreeUpdateTheFirstRowsAndDeleteTheThird)
{
    BackEnd().SetImageFaces(image, {FaceAt(0.1), FaceAt(0.2), FaceAt(0.3)});
    ASSERT_EQ(FaceRows(), 3);
    // Drops what the first write announced, so that the count of 1 below belongs to the second
    // write.
    log.entries.clear();
    BackEnd().SetImageFaces(image, {FaceAt(0.6), FaceAt(0.7)});

    EXPECT_EQ(FaceRows(), 2);
    EXPECT_EQ(FaceColumn("CaptureX", 0), "0.6");
    EXPECT_EQ(FaceColumn("CaptureX", 1), "0.7");
    const StoredImageFaces stored = BackEnd().GetImageFaces(image);
    EXPECT_FALSE(stored.noFaceControls);
    ASSERT_EQ(stored.faces.size(), 2);
    EXPECT_EQ(stored.faces[1].captureX, 0.7);
    EXPECT_EQ(Events("ImageFaceChangeEvent"), 1);
}

// An image that was searched without finding a face differs from one that was never searched by
// its ImageFaceControls row alone, as neither has rows in ImageFaces. Storing an empty list must
// therefore still write that row, with null Options.
TEST_F(SqlImageFaces, AnEmptyListMarksANeverSearchedImageAsSearched)
{
    EXPECT_FALSE(Document().HasImageFaceData(image));
    BackEnd().SetImageFaces(image, {});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaceControls WHERE Options IS NULL AND ImageID=" + image.toStdString()), 1);
    EXPECT_TRUE(Document().HasImageFaceData(image));
    // Asks a second back end, so the answer has to come from the stored row and not from what the
    // first one remembers.
    EXPECT_FALSE(ReadFresh(image).NoFaceControls);
}

// One face replaces two, so a complete write would change row 0 and drop row 1. After the error
// both rows, the faces the back end hands out and the event log must be as they were before the
// call.
TEST_F(SqlImageFaces, AFailingWriteKeepsTheStoredFacesAndReachesTheCaller)
{
    BackEnd().SetImageFaces(image, {FaceAt(0.1), FaceAt(0.2)});
    log.entries.clear();
    // Makes every UPDATE on ImageFaces fail inside the server. It fires because row 0 already
    // exists and the write updates it; a write that deleted and inserted anew would pass by this
    // trigger.
    Run("CREATE TRIGGER Failing BEFORE UPDATE ON ImageFaces FOR EACH ROW SIGNAL SQLSTATE '45000'");

    // Goes through the document and not the back end, so the error has to pass both layers to
    // reach the caller.
    EXPECT_ANY_THROW(Document().StoreImageFaces(image, {FaceAt(0.8)}));

    EXPECT_EQ(FaceRows(), 2);
    EXPECT_EQ(FaceColumn("CaptureX", 0), "0.1");
    ASSERT_EQ(BackEnd().GetImageFaces(image).faces.size(), 2);
    // The back end that failed is asked here: 0.8 would mean it had taken over the new faces
    // before the write succeeded.
    EXPECT_EQ(BackEnd().GetImageFaces(image).faces[0].captureX, 0.1);
    EXPECT_TRUE(log.entries.empty());
}

// Two faces with template types 3 and 0 check that zero comes back as well, and that the list
// keeps its order, since face 0 is compared with face 0 and face 1 with face 1.
TEST_F(SqlImageFaces, EveryValueOfAFaceReadsBackThroughAFreshBackEnd)
{
    const ImageFaceList faces = {FaceAt(0.1, 3), FaceAt(0.9, 0)};
    BackEnd().SetImageFaces(image, faces);
    const ImageRecord read = ReadFresh(image);
    ASSERT_EQ(read.FaceList.size(), 2);
    ExpectSameFace(read.FaceList[0], faces[0]);
    ExpectSameFace(read.FaceList[1], faces[1]);
}

// Compares the eight header bytes and not the points themselves. JSON written as text would start
// with 7B, the opening brace, and fail.
TEST_F(SqlImageFaces, LandmarksAreStoredAsQtBinaryJsonOfOneObject)
{
    BackEnd().SetImageFaces(image, {FaceAt(0.1)});
    // The tag "qbjs" and the version 1 as a little-endian 32-bit number.
    EXPECT_EQ(FaceColumn("HEX(LEFT(Landmarks,8))", 0), "71626A7301000000");
}

// One eye estimate as written, as the column shows it and as it is read again. The two estimates
// differ where the single stored number cannot hold both state and score.
struct EyeCase {
    const char* name;
    EyeEstimate written;
    const char* stored;
    EyeEstimate read;
};

// WithParamInterface is used because SqlImageFaces already brings in the test base class;
// TestWithParam would bring in a second one.
class SqlImageEyeEstimate : public SqlImageFaces, public ::testing::WithParamInterface<EyeCase> {};

// The sign carries the state and the size carries the score: open with 0.7 is stored as 0.7,
// closed with 0.3 as -0.3, and not estimated as null.
TEST_P(SqlImageEyeEstimate, IsStoredAsOneSignedNumber)
{
    Face face = FaceAt(0.1);
    face.leftEye = GetParam().written;
    BackEnd().SetImageFaces(image, {face});
    EXPECT_EQ(FaceColumn("LeftEyeEstimate", 0), GetParam().stored);
    const Face read = ReadFresh(image).FaceList.value(0);
    EXPECT_EQ(read.leftEye.state, GetParam().read.state);
    EXPECT_EQ(read.leftEye.score, GetParam().read.score);
}

// Two cases lose something on purpose. Closed with score 0 is stored as 0, which has no sign to
// show the state, so it reads as -1. Not estimated with 0.4 is stored as null, so its score reads
// as 0. The names become part of the test names and must be unique, of letters and digits.
INSTANTIATE_TEST_SUITE_P(Estimates, SqlImageEyeEstimate,
    ::testing::Values(EyeCase{"ClosedKeepsItsScore", {0, 0.3}, "-0.3", {0, 0.3}},
                      EyeCase{"ClosedWithoutScoreReadsAsNotEstimated", {0, 0.0}, "0", {-1, 0.0}},
                      EyeCase{"Open", {1, 0.7}, "0.7", {1, 0.7}},
                      EyeCase{"NotEstimatedIsNull", {-1, 0.4}, "NULL", {-1, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Detail values and extras ---------------------------------------------------------------

class SqlImageDetails : public SqlImageFaces {
protected:
    // An image field of the job ("job") or of every job ("common", with its column); its id.
    CObjectID AddField(const std::string& name, int type, bool common, const std::string& columnType = "TEXT")
    {
        // A common field keeps its values in an ImageDetails column of its own name, so the column
        // has to exist before a value is written. A field of the job needs none, as its values
        // become ImageExtras rows.
        if (common)
            Run("ALTER TABLE ImageDetails ADD COLUMN `" + name + "` " + columnType + " NULL");
        // A null JobID marks the field as common to every job. The id the insert yields is the one
        // that tests pass to the back end.
        return CObjectID(QString::number(Insert("INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) VALUES (4,"
            + std::to_string(++sequence) + ",'" + name + "'," + std::to_string(type) + ","
            + (common ? std::string("NULL") : std::to_string(job)) + ")")));
    }
    std::string ExtraRow(const CObjectID& field)
    {
        // Gives the columns in the order text, integer, float, date, blob, so the integer 12 reads
        // "-|12|-|-|-". CONCAT_WS leaves out nulls together with their separator; without the
        // IFNULLs the same row would read "12" and no longer show which column was filled.
        return Scalar("SELECT CONCAT_WS('|',IFNULL(TextValue,'-'),IFNULL(IntegerValue,'-'),IFNULL(FloatValue,'-'),"
                      "IFNULL(DateValue,'-'),IFNULL(BlobValue,'-')) FROM ImageExtras WHERE FieldID="
                      + field.toStdString() + " AND ImageID=" + image.toStdString());
    }
    std::string Column(const std::string& name)
    {
        // The backticks allow field names that are also SQL keywords. A null in the row comes back
        // as the text NULL.
        return Scalar("SELECT IFNULL(`" + name + "`,'NULL') FROM ImageDetails WHERE ImageID=" + image.toStdString());
    }

    // Raised before use, so the fields of a test are numbered from 1; a new fixture object for
    // each test starts it over.
    int sequence = 0;
};

// The first write stores the value, the second passes an equal one and must end before it reaches
// the database or the event log.
TEST_F(SqlImageDetails, AnUnchangedValueRunsNoStatementAndAnnouncesNothing)
{
    const CObjectID field = AddField("Pose", 0, false);
    BackEnd().SetImageDetailValue(image, field, oleauto::Variant(QStringLiteral("front")));
    log.entries.clear();
    // The server's session counter of executed prepared statements. It has to be read after the
    // first write, so that equal readings speak for the second write alone.
    const std::int64_t before = SessionStatus("Com_stmt_execute");
    BackEnd().SetImageDetailValue(image, field, oleauto::Variant(QStringLiteral("front")));
    EXPECT_EQ(SessionStatus("Com_stmt_execute"), before);
    EXPECT_TRUE(log.entries.empty());
}

// No Fields row with this id is added, so the value has no place to go. The call must neither
// throw, nor leave an ImageExtras row, nor announce a change.
TEST_F(SqlImageDetails, AFieldTheJobDoesNotKnowIsIgnored)
{
    BackEnd().SetImageDetailValue(image, CObjectID("999999"), oleauto::Variant(QStringLiteral("x")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageExtras"), 0);
    EXPECT_TRUE(log.entries.empty());
}

// An empty variant means no value, and the two kinds of field show it differently: the extra loses
// its whole row, while the column is set to null in a row shared with the image's other columns.
TEST_F(SqlImageDetails, ClearingAnExtraDeletesItsRowAndClearingAColumnWritesNull)
{
    const CObjectID extra = AddField("Pose", 0, false);
    const CObjectID column = AddField("Class", 0, true);
    BackEnd().SetImageDetailValue(image, extra, oleauto::Variant(QStringLiteral("front")));
    BackEnd().SetImageDetailValue(image, column, oleauto::Variant(QStringLiteral("4b")));
    ASSERT_EQ(Column("Class"), "4b");
    BackEnd().SetImageDetailValue(image, extra, oleauto::Variant());
    BackEnd().SetImageDetailValue(image, column, oleauto::Variant());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageExtras WHERE ImageID=" + image.toStdString()), 0);
    EXPECT_EQ(Column("Class"), "NULL");
    // Two values set and two cleared give one event each, so clearing is announced just like
    // setting.
    EXPECT_EQ(Events("ImageChangedEvent"), 4);
    EXPECT_EQ(BackEnd().GetImageDetailValue(image, extra).vt(), VT_EMPTY);
}

// The field types used here are 0 for text, 1 for an integer and 2 for a float. The dashes in the
// other places prove that no value is also written to a second column.
TEST_F(SqlImageDetails, EachExtraValueGoesToTheColumnOfItsTypeAlone)
{
    const CObjectID number = AddField("Seat", 1, false);
    const CObjectID text = AddField("Pose", 0, false);
    const CObjectID real = AddField("Height", 2, false);
    BackEnd().SetImageDetailValue(image, number, oleauto::Variant(std::int32_t(12)));
    BackEnd().SetImageDetailValue(image, text, oleauto::Variant(QStringLiteral("side")));
    BackEnd().SetImageDetailValue(image, real, oleauto::Variant(1.5));
    EXPECT_EQ(ExtraRow(number), "-|12|-|-|-");
    EXPECT_EQ(ExtraRow(text), "side|-|-|-|-");
    EXPECT_EQ(ExtraRow(real), "-|-|1.5|-|-");
}

// One call changes three values, two kept as ImageExtras rows and one as a column, and three
// events must follow; a single event for the whole call would fail.
TEST_F(SqlImageDetails, TwoChangedExtrasAnnounceThreeChanges)
{
    const CObjectID first = AddField("Pose", 0, false);
    const CObjectID second = AddField("Seat", 1, false);
    const CObjectID column = AddField("Class", 0, true);
    DetailValues values;
    values.SetValue(first, oleauto::Variant(QStringLiteral("front")));
    values.SetValue(second, oleauto::Variant(std::int32_t(3)));
    values.SetValue(column, oleauto::Variant(QStringLiteral("4b")));
    BackEnd().SetImageDetails(image, values);
    EXPECT_EQ(Events("ImageChangedEvent"), 3);
    EXPECT_EQ(Column("Class"), "4b");
    EXPECT_EQ(ExtraRow(second), "-|3|-|-|-");
}

// The column value itself could be stored; the extra in the same call is what fails. Both belong
// to one write, so the column must not stay behind.
TEST_F(SqlImageDetails, AFailingExtraRollsTheColumnsBackAndPassesOn)
{
    const CObjectID extra = AddField("Pose", 0, false);
    const CObjectID column = AddField("Class", 0, true);
    Run("CREATE TRIGGER Failing BEFORE INSERT ON ImageExtras FOR EACH ROW SIGNAL SQLSTATE '45000'");
    DetailValues values;
    values.SetValue(extra, oleauto::Variant(QStringLiteral("front")));
    values.SetValue(column, oleauto::Variant(QStringLiteral("4b")));
    EXPECT_ANY_THROW(BackEnd().SetImageDetails(image, values));
    // The whole table can be counted because neither the image row nor the added fields create an
    // ImageDetails row; one found here would come from the failed call.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageDetails"), 0);
    // The back end must also have forgotten the value, or it would show "4b" until the job is
    // opened again.
    EXPECT_EQ(BackEnd().GetImageDetailValue(image, column).vt(), VT_EMPTY);
    EXPECT_TRUE(log.entries.empty());
}

// Covers text, integer and date columns as well as integer, float and text extras in one write, so
// both ways of storing are read back together.
TEST_F(SqlImageDetails, EveryValueReadsBackThroughAFreshBackEnd)
{
    const CObjectID text = AddField("Class", 0, true);
    const CObjectID number = AddField("Row", 1, true, "INT");
    const CObjectID taken = AddField("Taken", 3, true, "DATETIME");
    const CObjectID seat = AddField("Seat", 1, false);
    const CObjectID height = AddField("Height", 2, false);
    const CObjectID pose = AddField("Pose", 0, false);
    DetailValues values;
    values.SetValue(text, oleauto::Variant(QStringLiteral("4b")));
    values.SetValue(number, oleauto::Variant(std::int32_t(7)));
    DATE when = 0;
    // Yields days since 30 December 1899 with the time as a fraction, here about 46085.396. Whole
    // seconds matter, as a plain DATETIME column keeps no fraction of a second.
    ASSERT_TRUE(oleauto::DateFromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 30)), &when));
    values.SetValue(taken, oleauto::Variant::FromDate(when));
    values.SetValue(seat, oleauto::Variant(std::int32_t(12)));
    values.SetValue(height, oleauto::Variant(1.25));
    values.SetValue(pose, oleauto::Variant(QStringLiteral("front")));
    BackEnd().SetImageDetails(image, values);

    const ImageRecord read = ReadFresh(image);
    for (const CObjectID& field : {text, number, taken, seat, height, pose})
        EXPECT_TRUE(SameValue(read.Details.GetValue(field), values.GetValue(field))) << field.toStdString();
    // Asks the back end that wrote the date too, since its own answer must agree with the one read
    // from the database.
    EXPECT_TRUE(SameValue(BackEnd().GetImageDetailValue(image, taken), values.GetValue(taken)));
}

// Extras known by name share the ImageExtras table with the values of the job's fields. A filled
// FieldName marks the former, FieldID ties the latter to their field.
class SqlImageExtras : public SqlImageDetails {
protected:
    // The name also serves as the field's id, so a test sets the matching value under
    // CObjectID("Lab") for the field "Lab".
    static DetailFields Named(const std::vector<std::pair<QString, std::uint32_t>>& names)
    {
        DetailFields fields;
        for (const auto& [name, type] : names) {
            DetailFieldDef field;
            field.Id = CObjectID(name);
            field.Name = name;
            field.Type = type;
            fields.Add(field);
        }
        return fields;
    }
    // Rows of the job's fields have no FieldName and are left out, which lets tests follow the two
    // kinds separately.
    int NamedRows()
    {
        return Count("SELECT COUNT(*) FROM ImageExtras WHERE FieldName IS NOT NULL AND ImageID=" + image.toStdString());
    }
};

// The image holds one value of a job field and one named extra. Clearing the named ones must not
// touch the Pose row, although both are in the same table and belong to the same image.
TEST_F(SqlImageExtras, AnEmptyListDeletesTheNamedExtrasAlone)
{
    const CObjectID field = AddField("Pose", 0, false);
    BackEnd().SetImageDetailValue(image, field, oleauto::Variant(QStringLiteral("front")));
    DetailValues values;
    values.SetValue(CObjectID("Lab"), oleauto::Variant(QStringLiteral("x")));
    BackEnd().SetImageExtras(image, Named({{"Lab", 0}}), values);
    ASSERT_EQ(NamedRows(), 1);
    log.entries.clear();

    BackEnd().SetImageExtras(image, DetailFields(), DetailValues());

    EXPECT_EQ(NamedRows(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageExtras WHERE FieldID=" + field.toStdString()), 1);
    EXPECT_EQ(Events("ImageChangedEvent"), 1);
    EXPECT_EQ(BackEnd().GetImageExtraFields(image).GetCount(), 0);
}

// The second list keeps Lab with a new value, drops Old and adds Score. Adding to the first list
// would leave 3 rows; the expected 2 show that Old went and that Lab was not stored twice.
TEST_F(SqlImageExtras, TheListGivenReplacesTheImagesExtrasAndReadsBack)
{
    DetailValues first;
    first.SetValue(CObjectID("Lab"), oleauto::Variant(QStringLiteral("x")));
    first.SetValue(CObjectID("Old"), oleauto::Variant(QStringLiteral("y")));
    BackEnd().SetImageExtras(image, Named({{"Lab", 0}, {"Old", 0}}), first);
    DetailValues second;
    second.SetValue(CObjectID("Lab"), oleauto::Variant(QStringLiteral("z")));
    second.SetValue(CObjectID("Score"), oleauto::Variant(2.5));
    BackEnd().SetImageExtras(image, Named({{"Lab", 0}, {"Score", 2}}), second);

    EXPECT_EQ(NamedRows(), 2);
    const ImageRecord read = ReadFresh(image);
    EXPECT_EQ(read.ExtraFields.GetCount(), 2);
    EXPECT_FALSE(read.ExtraFields.ContainsName(QStringLiteral("Old")));
    for (const char* name : {"Lab", "Score"}) {
        EXPECT_TRUE(SameValue(read.ExtraValues.GetValue(CObjectID(name)), second.GetValue(CObjectID(name)))) << name;
        // The back end that wrote the lists must give the same values as the fresh one, not those
        // of the first list.
        EXPECT_TRUE(SameValue(BackEnd().GetImageExtras(image).GetValue(CObjectID(name)),
                              second.GetValue(CObjectID(name))))
            << name;
    }
}

// copiedRows is the number of rows expected for each kind of value, 1 or 0, and the test derives
// its other expectations from it.
struct CopiedDetailsCase {
    const char* name;
    std::int32_t copyDetails;
    int copiedRows;
};

class SqlImageCopiedDetails : public SqlImageExtras, public ::testing::WithParamInterface<CopiedDetailsCase> {};

TEST_P(SqlImageCopiedDetails, ADuplicateTakesTheValuesAndExtrasWhenAsked)
{
    const CObjectID column = AddField("Class", 0, true);
    const CObjectID extra = AddField("Pose", 0, false);
    DetailValues values;
    values.SetValue(column, oleauto::Variant(QStringLiteral("4b")));
    values.SetValue(extra, oleauto::Variant(QStringLiteral("front")));
    BackEnd().SetImageDetails(image, values);
    DetailValues extras;
    extras.SetValue(CObjectID("Lab"), oleauto::Variant(QStringLiteral("x")));
    BackEnd().SetImageExtras(image, Named({{"Lab", 0}}), extras);

    const CObjectID copy = BackEnd().DuplicateImage(image, GetParam().copyDetails);
    ASSERT_FALSE(copy.isEmpty());
    const std::string id = copy.toStdString();
    // Asks for a filled Class, so a duplicate that has a details row with nothing in it still
    // counts as 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageDetails WHERE Class IS NOT NULL AND ImageID=" + id),
              GetParam().copiedRows);
    // Twice the number, because the source has two rows here: Pose through its field and Lab by
    // name.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageExtras WHERE ImageID=" + id), 2 * GetParam().copiedRows);
    const ImageRecord read = ReadFresh(copy);
    // Lab alone is listed as an extra field; Pose belongs to the job's fields and is checked
    // through Details below.
    EXPECT_EQ(read.ExtraFields.GetCount(), GetParam().copiedRows);
    // Compares two truth values, so the case without details also fails if the duplicate does
    // carry the Pose value.
    EXPECT_EQ(SameValue(read.Details.GetValue(extra), values.GetValue(extra)), GetParam().copiedRows == 1);
}

INSTANTIATE_TEST_SUITE_P(Copies, SqlImageCopiedDetails,
    ::testing::Values(CopiedDetailsCase{"WithDetails", 1, 1}, CopiedDetailsCase{"WithoutDetails", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
