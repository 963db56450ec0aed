// Image views, own and view crops of the SQL back end, with their deferred writes driven by
// the tests' own timer ticks. Triggers note each write in a table, so that the tests see
// which statements reached the database and in what order.

#include "document/sqlbackend/sqlidlework.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "foundation/errors/errorbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives deferred image writes by hand: a test changes crops or view entries through BackEnd(),
// checks the announced events and the cached values, then lets Tick(), a flush or CloseJob() send
// the changes to the database. Triggers copy each resulting statement into WriteLog, which
// Writes() returns in order. Reread() opens a second back end on the same job, so it sees stored
// values only and is meant for after the write. Events() reads the event log, which fills at the
// change and not at the write.
class SqlImageViews : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp() only returns from that call, so it is tested
        // here before statements are run.
        SqlImageJob::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The increasing Id keeps the order in which the triggers fired; Writes() sorts by it.
        Run("CREATE TABLE WriteLog (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, What VARCHAR(128) NOT NULL)");
        // Logs the new values as text. MySQL prints whole numbers without decimals, so a scale of
        // 1.0 appears as "1" in the expected strings.
        Run("CREATE TRIGGER LogCrop AFTER UPDATE ON Images FOR EACH ROW INSERT INTO WriteLog (What) "
            "VALUES (CONCAT('crop ',NEW.ImageID,' ',NEW.CropX,' ',NEW.CropY,' ',NEW.Scale))");
        // Insert and update of a view row log the same text, so the tests do not depend on which
        // of the two stores an entry.
        Run("CREATE TRIGGER LogViewInsert AFTER INSERT ON ImageViews FOR EACH ROW INSERT INTO WriteLog (What) "
            "VALUES (CONCAT('view ',NEW.ImageID))");
        Run("CREATE TRIGGER LogViewUpdate AFTER UPDATE ON ImageViews FOR EACH ROW INSERT INTO WriteLog (What) "
            "VALUES (CONCAT('view ',NEW.ImageID))");
        // A deleted row has no NEW values, hence OLD.
        Run("CREATE TRIGGER LogViewDelete AFTER DELETE ON ImageViews FOR EACH ROW INSERT INTO WriteLog (What) "
            "VALUES (CONCAT('delete view ',OLD.ImageID))");
    }

    // The type goes into the INSERT as SQL text. The default -2 is the set whose trim row is used
    // in the trim test below.
    CObjectID AddImage(const std::string& type = "-2") { return AddImageRow(",Type", "," + type); }

    std::vector<std::string> Writes()
    {
        std::vector<std::string> writes;
        for (const auto rows = Run("SELECT What FROM WriteLog ORDER BY Id"); rows->Next();) {
            sql::Value value;
            rows->GetColumn(0, &value);
            writes.push_back(value.ToStdString());
        }
        return writes;
    }

    std::string Id(const CObjectID& id) const { return id.toStdString(); }

    long Events(const char* name) const
    {
        // Entries that contain the name followed by "s" are left out, so a plural event with the
        // same beginning is not counted.
        return std::count_if(log.entries.begin(), log.entries.end(), [name](const std::string& entry) {
            return entry.find(name) != std::string::npos && entry.find(std::string(name) + "s") == std::string::npos;
        });
    }

    // The first tick writes the lowest image, as 100 ms after the last change.
    void Tick() { SqlIdleTimerProc(); }

    // The value another back end reads from the database.
    ImageCropScale Reread(const CObjectID& image, const CObjectID& view)
    {
        // A new back end has none of the records cached by the first one, so a change that is
        // still pending does not show here.
        auto fresh = MakeBackEnd();
        fresh->OpenAs(job, QStringLiteral("Spring"));
        return fresh->GetImageView(image, view);
    }
};

TEST_F(SqlImageViews, TwoQuickOwnCropChangesAreAnnouncedTwiceAndWrittenOnceWithTheLast)
{
    const CObjectID image = AddImage();
    BackEnd().SetImageCropScale(image, ImageCropScale(0.1, 0.0, 2.0), CObjectID());
    // The second value replaces the pending first one: 0.1 0.0 2.0 never reaches the database.
    BackEnd().SetImageCropScale(image, ImageCropScale(0.2, 0.3, 1.5), CObjectID());
    EXPECT_EQ(Events("ImageCropScaleChangeEvent"), 2);
    EXPECT_TRUE(Writes().empty()) << "nothing is written before the timer runs";
    EXPECT_EQ(SqlIdleTimerInterval(), 100);
    EXPECT_EQ(BackEnd().GetImageView(image, CObjectID()), ImageCropScale(0.2, 0.3, 1.5)) << "the record at once";

    Tick();
    EXPECT_EQ(Writes(), (std::vector<std::string>{"crop " + Id(image) + " 0.2 0.3 1.5"}));
    EXPECT_EQ(Events("ImageCropScaleChangeEvent"), 2) << "the write itself announces nothing";
    // An empty interval means that no further tick is wanted, as nothing is pending.
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);
    EXPECT_EQ(Reread(image, CObjectID()), ImageCropScale(0.2, 0.3, 1.5));
}

TEST_F(SqlImageViews, APendingCropIsWrittenBeforeTheViewsOfTheSameImage)
{
    const CObjectID view = BackEnd().AddImageView(QStringLiteral("Portrait"));
    const CObjectID image = AddImage();
    // The view entry is changed first and the own crop second, so the order of writes checked
    // below cannot come from the order of the calls.
    BackEnd().SetImageView(image, view, ImageCropScale(0.1, 0.1, 1.2));
    BackEnd().SetImageCropScale(image, ImageCropScale(0.3, 0.0, 1.0), CObjectID());
    EXPECT_EQ(Events("ImageViewChangeEvent"), 1);
    // Two crop events, although only one of the two calls changed the own crop.
    EXPECT_EQ(Events("ImageCropScaleChangeEvent"), 2);

    Tick();
    EXPECT_EQ(Writes(), (std::vector<std::string>{"crop " + Id(image) + " 0.3 0 1", "view " + Id(image)}));
    EXPECT_EQ(Reread(image, view), ImageCropScale(0.1, 0.1, 1.2));
}

TEST_F(SqlImageViews, ClosingTheJobWritesWhatIsPending)
{
    const CObjectID first = AddImage();
    const CObjectID second = AddImage();
    // The later image is changed first; the log still has to show the first image first, since
    // pending images are written from the lowest ID up.
    BackEnd().SetImageCropScale(second, ImageCropScale(0.5, 0.0, 1.0), CObjectID());
    BackEnd().SetImageCropScale(first, ImageCropScale(0.0, 0.5, 1.0), CObjectID());
    // No tick has run, so the close itself must write both crops.
    ASSERT_TRUE(BackEnd().CloseJob());
    EXPECT_EQ(Writes(), (std::vector<std::string>{"crop " + Id(first) + " 0 0.5 1", "crop " + Id(second) + " 0.5 0 1"}));
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);
}

TEST_F(SqlImageViews, AFailingWriteIsReportedOnceAndDoesNotHoldUpTheOtherImagesOrTheClose)
{
    std::vector<QString> reported;
    // The lambda refers to the local vector, so the previous presenter must be put back before the
    // test returns. The checks below are EXPECTs, so a failed one still reaches that line.
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        reported.push_back(message.text);
        return QMessageBox::Ok;
    });
    const CObjectID failing = AddImage();
    const CObjectID other = AddImage();
    // Rejects the update of one image only. It runs BEFORE the update, so the failed row never
    // gets to the AFTER trigger and leaves no entry in WriteLog.
    Run("CREATE TRIGGER FailingCrop BEFORE UPDATE ON Images FOR EACH ROW BEGIN IF NEW.ImageID=" + Id(failing) +
        " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'; END IF; END");
    BackEnd().SetImageCropScale(failing, ImageCropScale(0.1, 0.0, 1.0), CObjectID());
    BackEnd().SetImageCropScale(other, ImageCropScale(0.2, 0.0, 1.0), CObjectID());

    // The first tick takes the failing image, which has the lower ID; the second takes the other
    // one.
    Tick();
    EXPECT_EQ(reported.size(), 1u) << "shown in the standard error box";
    Tick();
    EXPECT_EQ(Writes(), (std::vector<std::string>{"crop " + Id(other) + " 0.2 0 1"}));
    // One failure does not switch the back end over to immediate writes.
    EXPECT_TRUE(BackEnd().IsDeferringImageWrites());
    EXPECT_TRUE(BackEnd().CloseJob()) << "the failed write is not tried again for ever";
    // Still one message: the close neither repeats the write nor reports it again.
    EXPECT_EQ(reported.size(), 1u);
    SetMessagePresenter(previous);
}

TEST_F(SqlImageViews, AViewCropIsStoredRelativeToTheOwnCrop)
{
    const CObjectID view = BackEnd().AddImageView(QStringLiteral("Portrait"));
    const CObjectID image = AddImage();
    BackEnd().SetImageCropScale(image, ImageCropScale(0.1, 0.0, 2.0), CObjectID());
    // Given as the crop to be seen in the view, and stored as the difference from the own crop:
    // offsets 0.3-0.1=0.2 and 0.2-0.0=0.2, scale 1.0/2.0=0.5.
    BackEnd().SetImageCropScale(image, ImageCropScale(0.3, 0.2, 1.0), view);
    EXPECT_EQ(BackEnd().GetImageView(image, view), ImageCropScale(0.2, 0.2, 0.5));
    EXPECT_EQ(BackEnd().GetImageView(image, CObjectID()), ImageCropScale(0.1, 0.0, 2.0)) << "the own crop stays";
    BackEnd().FlushAndLeaveIdleWork();
    EXPECT_EQ(Scalar("SELECT CONCAT(CropX,' ',CropY,' ',Scale) FROM ImageViews WHERE ImageID=" + Id(image)),
              "0.2 0.2 0.5");
    EXPECT_EQ(Reread(image, view), ImageCropScale(0.2, 0.2, 0.5));
}

TEST_F(SqlImageViews, AnIdentityEntryDeletesItsRowAndStaysCached)
{
    const CObjectID view = BackEnd().AddImageView(QStringLiteral("Portrait"));
    const CObjectID image = AddImage();
    BackEnd().SetImageView(image, view, ImageCropScale(0.1, 0.1, 1.2));
    BackEnd().FlushAndLeaveIdleWork();
    // Without a stored row the deletion below would prove nothing, so the test stops here if it is
    // missing.
    ASSERT_EQ(Count("SELECT COUNT(*) FROM ImageViews"), 1);

    // A default ImageCropScale changes nothing in the view, so the flush removes the row instead
    // of storing one.
    BackEnd().SetImageView(image, view, ImageCropScale());
    BackEnd().FlushAndLeaveIdleWork();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageViews"), 0);
    EXPECT_EQ(Writes().back(), "delete view " + Id(image));
    // The key stays in the cached record, with the default as its value.
    EXPECT_TRUE(BackEnd().GetImageRecord(image).Views.contains(view));
    EXPECT_EQ(BackEnd().GetImageView(image, view), ImageCropScale());
    EXPECT_EQ(Reread(image, view), ImageCropScale()) << "no row reads as the default";
}

TEST_F(SqlImageViews, AnAdjustmentPastTheScaleLimitKeepsTheCropButIsAnnounced)
{
    const CObjectID image = AddImage();
    BackEnd().SetImageCropScale(image, ImageCropScale(0.1, 0.1, 3.0), CObjectID());
    // Drops the event of the preparing change, so that only the adjustment is counted.
    log.entries.clear();
    // The scale would become 3.0*2.0=6.0. The whole adjustment is then dropped, the offsets
    // included.
    BackEnd().AdjustImagesCropScale({image}, 0.1, 0.1, 2.0);
    EXPECT_EQ(BackEnd().GetImageView(image, CObjectID()), ImageCropScale(0.1, 0.1, 3.0));
    EXPECT_EQ(Events("ImageCropScaleChangeEvent"), 1);

    // Offsets are added and the scale is multiplied: 0.1+0.05=0.15, 0.1-0.1=0.0, 3.0*0.5=1.5.
    BackEnd().AdjustImagesCropScale({image}, 0.05, -0.1, 0.5);
    EXPECT_EQ(BackEnd().GetImageView(image, CObjectID()), ImageCropScale(0.15, 0.0, 1.5));
}

TEST_F(SqlImageViews, AdjustingInAViewMovesTheOwnCropsNotTheViewEntries)
{
    const CObjectID view = BackEnd().AddImageView(QStringLiteral("Portrait"));
    const CObjectID image = AddImage();
    BackEnd().SetImageView(image, view, ImageCropScale(0.1, 0.1, 1.2));
    // The view is passed along, yet the change goes to the own crop: 0.0+0.2=0.2, with the scale
    // kept at 1.0.
    BackEnd().AdjustImagesViewCropScale({image}, view, 0.2, 0.0, 1.0);
    EXPECT_EQ(BackEnd().GetImageView(image, CObjectID()), ImageCropScale(0.2, 0.0, 1.0));
    EXPECT_EQ(BackEnd().GetImageView(image, view), ImageCropScale(0.1, 0.1, 1.2));
}

TEST_F(SqlImageViews, AnImageWithoutItsOwnTrimTakesTheTrimOfItsSet)
{
    // A trim for the whole set -2 of this job, switched on; it must be in place before the images
    // are read.
    Run("INSERT INTO ImageTrims (JobID,ImageType,IsOn,X,Y) VALUES (" + std::to_string(job) + ",-2,1,4,5)");
    const CObjectID plain = AddImage();
    // TrimX and TrimY in the image's own row win over the 4 and 5 of the set.
    const CObjectID trimmed = AddImageRow(",Type,TrimX,TrimY", ",-2,2,3");
    const ImageCropScale fromSet = BackEnd().GetImageView(plain, CObjectID());
    EXPECT_TRUE(fromSet.HasTrim);
    EXPECT_EQ(fromSet.TrimX, 4);
    EXPECT_EQ(fromSet.TrimY, 5);
    const ImageCropScale own = BackEnd().GetImageView(trimmed, CObjectID());
    EXPECT_TRUE(own.HasTrim);
    EXPECT_EQ(own.TrimX, 2);
    EXPECT_EQ(own.TrimY, 3);
}

TEST_F(SqlImageViews, AddingAKnownCodeReturnsItsIdAndLeavesOneRow)
{
    const CObjectID view = BackEnd().AddImageView(QStringLiteral("Portrait"));
    // Codes are compared without regard to case, so this finds the existing view, yet the call is
    // announced like the first.
    EXPECT_EQ(BackEnd().AddImageView(QStringLiteral("portrait")), view);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageViewSets"), 1);
    EXPECT_EQ(Events("ImageViewsChangeEvent"), 2);
    const ImageViewSets views = BackEnd().GetImageViewSets();
    EXPECT_EQ(views.size(), 1);
    EXPECT_EQ(views.value(QStringLiteral("portrait")), view) << "the code as given last";
}

TEST_F(SqlImageViews, RenamedAndRemovedViewsAreReadAgain)
{
    const CObjectID view = BackEnd().AddImageView(QStringLiteral("Portrait"));
    const CObjectID other = BackEnd().AddImageView(QStringLiteral("Wide"));
    // Reads the list before the changes, so that a list kept from this call would show the old
    // codes below.
    ASSERT_EQ(BackEnd().GetImageViewSets().size(), 2);
    BackEnd().RenameImageView(view, QStringLiteral("Tall"));
    EXPECT_EQ(BackEnd().GetImageViewSets().value(QStringLiteral("Tall")), view);
    BackEnd().RemoveImageView(other);
    EXPECT_EQ(BackEnd().GetImageViewSets().keys(), QStringList{QStringLiteral("Tall")});
    // Two additions, one renaming and one removal.
    EXPECT_EQ(Events("ImageViewsChangeEvent"), 4);
}

TEST_F(SqlImageViews, RemovingAViewLeavesItsImageEntries)
{
    const CObjectID view = BackEnd().AddImageView(QStringLiteral("Portrait"));
    const CObjectID image = AddImage();
    BackEnd().SetImageView(image, view, ImageCropScale(0.1, 0.1, 1.2));
    BackEnd().FlushAndLeaveIdleWork();
    // Removes the view from the sets only; the crop an image has for it stays in the table and in
    // the record.
    BackEnd().RemoveImageView(view);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageViews"), 1);
    EXPECT_EQ(BackEnd().GetImageView(image, view), ImageCropScale(0.1, 0.1, 1.2));
}

} // namespace
