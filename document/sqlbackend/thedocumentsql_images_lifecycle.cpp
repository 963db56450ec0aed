// The SQL back end's image lifecycle: adding, inserting, replacing, duplicating and removing
// images, with the stored numbers and the kept lists in step.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentbitmaps.h"
#include "document/images/imageevents.h"
#include "document/images/imagegid.h"
#include "document/images/imageimportplacement.h"
#include "document/images/matchevents.h"
#include "document/images/resizebysetting.h"
#include "document/documentruntime.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/files/pathtext.h"
#include "foundation/text/usernames.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

#include <array>
#include <stdexcept>

namespace {

// Images that AddImage creates carry this number in the Type column and are kept under it in the
// cached type lists.
constexpr std::int32_t kGroupSet = -1;
// Flags of InsertImage and ReplaceImage.
constexpr std::int32_t kKeepInFile = 0x1;

// The GID comes from a fresh random UUID, so it needs no lookup in the database; ImageGidFromGuid
// turns its bytes into the text that is stored.
std::string NewImageGid()
{
    // The RFC 4122 form is always 16 bytes long, so the copy fills the array exactly and cannot
    // run past its end.
    const QByteArray bytes = QUuid::createUuid().toRfc4122();
    std::array<std::uint8_t, 16> guid{};
    std::copy(bytes.begin(), bytes.end(), guid.begin());
    return ImageGidFromGuid(guid);
}

// The time is taken in UTC, and Empty is false so that PrepareStoredImage and later readers treat
// the stamp as a real one.
CreatedStamp StampOfNow()
{
    return CreatedStamp{false, QDateTime::currentDateTimeUtc(), GetUserAtComputer()};
}

// An invalid time is written as NULL; FillImageRecord turns that NULL back into an invalid
// QDateTime, so "unknown" survives the round trip.
sql::Value CreatedAtValue(const CreatedStamp& stamp)
{
    return stamp.CreatedAt.isValid() ? sql::Value::FromDateTime(stamp.CreatedAt) : sql::Value();
}

// The value is narrowed to 16 bits, so it must lie between -32768 and 32767 to reach the column
// unchanged; the group set's -1 does.
sql::Value Int16(std::int32_t value)
{
    return sql::Value::FromInt16(static_cast<std::int16_t>(value));
}

} // namespace

// An empty bitmap gives an empty thumbnail, not an error. Colour settings that cannot be applied
// are only logged, and the thumbnail is returned all the same, so an insert or replacement is not
// stopped by them.
ImageBitmap MakeImageThumbnail(
    const ImageBitmap& bitmap, std::int32_t imageSet, std::int32_t flags, const ImageColorSettings& settings)
{
    if (!bitmap)
        return {};
    // The limit passed to MakeBitmap24 depends on the image set, unless kFullSizeThumbnail asks
    // for 0 in its place.
    const std::uint32_t budget = (flags & kFullSizeThumbnail) ? 0 : ImageSetStatusFlag(imageSet);
    ImageBitmap thumbnail = MakeBitmap24(bitmap, budget, true);
    if (thumbnail && !(flags & kThumbnailAsIs) && !ResizeImageBySetting(thumbnail.Get(), settings))
        qCWarning(lcSqlBackend) << "The colour settings could not be applied to a new thumbnail";
    return thumbnail;
}

namespace {

// What an insert or a replacement writes of its image: the split file path, the stamp and the
// encoded bitmaps.
struct StoredImageData {
    QString folder;
    QString fileName;
    QString title;
    // Either the caller's own stamp or, when that one is marked Empty, the present time and user.
    CreatedStamp stamp;
    // No value here ends as NULL in the Thumbnail column.
    std::optional<QByteArray> thumbnail;
    // Stays without a value under kKeepInFile, which ends as NULL in the Original column.
    std::optional<QByteArray> original;
};

// InsertImage and ReplaceImage both call this before they open their transaction, so the scaling
// and encoding of a large picture does not hold the transaction open. It touches neither the
// database nor the caches.
StoredImageData PrepareStoredImage(
    const NewImageData& data, std::int32_t imageSet, std::int32_t flags, const ImageColorSettings& settings)
{
    StoredImageData stored;
    stored.folder = GetFolderFromPath(data.FilePath);
    stored.fileName = GetFileNameFromPath(data.FilePath);
    stored.title = GetFileTitleFromPath(data.FilePath);
    stored.stamp = data.Created.Empty ? StampOfNow() : data.Created;
    stored.thumbnail = EncodeImageBitmap(MakeImageThumbnail(data.Bitmap, imageSet, flags, settings), kStoredBitmapQuality);
    // With kKeepInFile the picture stays in its file and the database gets just the thumbnail and
    // the path.
    if (!(flags & kKeepInFile))
        stored.original = EncodeImageBitmap(data.Bitmap, kStoredBitmapQuality);
    return stored;
}

// PNG is chosen for a picture with an alpha channel because JPEG cannot store one; other pictures
// take JPEG. A failed save is logged and whatever bytes were written are returned, so the caller
// still gets a value to store.
QByteArray EncodeQImage(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, image.hasAlphaChannel() ? "PNG" : "JPG"))
        qCWarning(lcSqlBackend) << "A new image's thumbnail could not be encoded";
    return bytes;
}

} // namespace

// The server keeps LAST_INSERT_ID() per connection and a commit does not reset it, so this may be
// asked after Commit. It must come before any other insert on the same connection that generates
// an id, or it would name that row.
CObjectID CTheDocumentSQL::LastInsertedImage()
{
    return CObjectID(ImageScalar(m_connection, "SELECT LAST_INSERT_ID()", {}).ToString());
}

// The image goes to the end of the group set, with a number one above the highest. Its rows are
// committed first, then the record is built in memory from the values just written and put into
// the caches, and the event is fired last, when listeners can already look the image up.
CObjectID CTheDocumentSQL::AddImage(
    const QString& path, const QString& name, const QImage& thumbnail, std::int32_t /*unused*/, const CObjectID& folder)
{
    SqlImageIdList& list = GetImageIdList(kGroupSet);
    const std::string gid = NewImageGid();
    const CreatedStamp stamp = StampOfNow();
    const QFileInfo file(path);
    const QString absoluteFolder = file.absolutePath();
    const QString fileName = file.fileName();
    const QByteArray thumbnailBytes = EncodeQImage(thumbnail);
    // The number lookup and both inserts share one transaction, so the image row is not committed
    // without its bitmap row.
    sql::Transaction transaction(*m_connection.Server());
    // The highest number is left in a session variable that the next statement reads on the same
    // connection. IFNULL covers an empty set: its first image gets 0+1=1, while a set that ends at
    // 7 gives 8.
    RunImageStatement(m_connection, "SELECT @max_number:=IFNULL(MAX(Number),0) FROM Images WHERE JobID=? AND Type=?",
        {sql::Value::FromInt32(m_jobId), Int16(kGroupSet)});
    // The key is made by the server's RandomUserKey(), so the code does not know it yet and has to
    // read it back below. IsInLab is written as 1, which the kIsInLab flag of the cached record
    // mirrors.
    RunImageStatement(m_connection,
        "INSERT INTO Images (JobID,ImageGID,ImageKey,Type,Number,CreatedAt,CreatedBy,FolderID,Path,Filename,Name,"
        "IsInLab) VALUES (?,?,RandomUserKey(),?,@max_number+1,?,?,?,?,?,?,1)",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromStringAOrNull(gid), sql::Value::FromInt32(kGroupSet),
         CreatedAtValue(stamp), sql::Value::FromStringOrNull(stamp.CreatedBy), SqlIdValue(folder),
         sql::Value::FromStringOrNull(absoluteFolder), sql::Value::FromStringOrNull(fileName),
         sql::Value::FromStringOrNull(name)});
    // LAST_INSERT_ID() still names the Images row from the statement before, so no insert that
    // generates an id may come between the two.
    RunImageStatement(m_connection, "INSERT INTO ImageBitmaps (ImageID,Thumbnail) VALUES (LAST_INSERT_ID(),?)",
        {sql::Value::FromBlob(thumbnailBytes)});
    transaction.Commit();
    const CObjectID id = LastInsertedImage();

    ImageRecord record;
    record.ImageID = id;
    record.Type = kGroupSet;
    record.ImageGID = gid;
    record.ImageKey = ImageScalar(m_connection, "SELECT ImageKey FROM Images WHERE ImageID=LAST_INSERT_ID()", {})
                          .ToQString();
    record.Created = stamp;
    // Folder and file name are joined in the same way as FillImageRecord joins them, so the cached
    // path equals the one a later load would build.
    record.FilePath = AddTrailingBackslash(absoluteFolder) + fileName;
    record.Flags = ImageRecord::kHasImageFile | ImageRecord::kIsInLab;
    SqlImageCache& cache = ImageCache();
    // The record is moved into the cache and must not be used after this line.
    cache.Records.insert_or_assign(id, std::move(record));
    // The type map, the ids per type and the ordered list each hold the image on their own, so all
    // three are updated for every image added.
    cache.Types[id] = kGroupSet;
    cache.TypedIds[kGroupSet].insert(id);
    list.Append(id);
    ImageAddedEvent added(id, GetImageImportPlacement().follow);
    FireEvent(added);
    return id;
}

// Must run straight after the insert into Images and in the same transaction, since both
// statements find their image through LAST_INSERT_ID(). A null byte array is written as NULL,
// while an empty but non-null one is written as an empty blob.
void CTheDocumentSQL::WriteInsertedImageRows(
    const QByteArray& thumbnail, const QByteArray& original, const QString& maskPath)
{
    RunImageStatement(m_connection,
        "INSERT INTO ImageBitmaps (ImageID,Thumbnail,Original) VALUES (LAST_INSERT_ID(),?,?)",
        {thumbnail.isNull() ? sql::Value() : sql::Value::FromBlob(thumbnail),
         original.isNull() ? sql::Value() : sql::Value::FromBlob(original)});
    // Just the file name of the mask is stored. FillImageRecord puts the image's own folder in
    // front of it when the record is loaded, so the folder part of maskPath is dropped here.
    if (!maskPath.isEmpty()) {
        RunImageStatement(m_connection, "INSERT INTO ImageMasks (ImageID,Filename) VALUES (LAST_INSERT_ID(),?)",
            {sql::Value::FromStringOrNull(GetFileNameFromPath(maskPath))});
    }
}

// The new image takes the given position and the images from there on move up by one, both in the
// stored numbers and in the kept list. Position -1 appends. The returned id is already in the
// caches when ImageAddedEvent is fired.
CObjectID CTheDocumentSQL::InsertImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                                       std::int32_t flags, const ImageColorSettings& settings)
{
    SqlImageIdList& list = GetImageIdList(imageSet);
    const auto count = static_cast<std::int32_t>(list.Ids.size());
    // In an empty set every position means append. Otherwise the position must name an existing
    // image: with 3 images, 0 to 2 insert before that image, -1 appends, and 3 throws before
    // anything is written.
    const bool append = position == -1 || count == 0;
    if (!append && (position < 0 || position >= count))
        throw std::out_of_range("image position outside its set");
    const StoredImageData stored = PrepareStoredImage(data, imageSet, flags, settings);
    // A key that comes with the data is kept, so an image brought in from elsewhere can stay known
    // by it; otherwise a random one is made here.
    const QString key = data.ImageKey.isEmpty() ? MakeRandomCode() : data.ImageKey;

    sql::Transaction transaction(*m_connection.Server());
    const std::string gid = NewImageGid();
    // Both branches below need @max_number: the append for its new number, the insert as the
    // fallback for an image whose Number is NULL.
    RunImageStatement(m_connection, "SELECT @max_number:=IFNULL(MAX(Number),0) FROM Images WHERE JobID=? AND Type=?",
        {sql::Value::FromInt32(m_jobId), Int16(imageSet)});
    if (append) {
        RunImageStatement(m_connection, "SELECT @use_number:=@max_number+1", {});
    } else {
        // The new image takes over the number of the image now at the position. With numbers 1, 2,
        // 3 and position 1, @use_number becomes 2.
        RunImageStatement(m_connection, "SELECT @use_number:=IFNULL(Number,@max_number+1) FROM Images WHERE ImageID=?",
            {SqlIdValue(list.Ids[static_cast<std::size_t>(position)])});
        // Going from the highest number down keeps two rows from sharing a number midway: 3
        // becomes 4 first, then 2 becomes 3, and 2 is free for the new row.
        RunImageStatement(m_connection,
            "UPDATE Images SET Number=Number+1 WHERE JobID=? AND Type=? AND Number>=@use_number ORDER BY Number DESC",
            {sql::Value::FromInt32(m_jobId), Int16(imageSet)});
    }
    // "?:11" stands for eleven placeholders, from CreatedAt to SharpenStrength. With the four
    // before @use_number they take the fifteen values in order, so a column added to the list
    // needs the count and the values changed together.
    RunImageStatement(m_connection,
        "INSERT INTO Images (JobID,ImageGID,ImageKey,Type,Number,CreatedAt,CreatedBy,Path,Filename,Name,Orientation,"
        "FlipVertical,FlipHorizontal,SharpenOn,SharpenKernel,SharpenStrength,IsInLab) VALUES "
        "(?,?,?,?,@use_number,?:11,1)",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromStringAOrNull(gid), sql::Value::FromString(key),
         Int16(imageSet), CreatedAtValue(stored.stamp), sql::Value::FromStringOrNull(stored.stamp.CreatedBy),
         sql::Value::FromStringOrNull(stored.folder), sql::Value::FromStringOrNull(stored.fileName),
         sql::Value::FromStringOrNull(stored.title), Int16(settings.rotation), Int16(settings.flipVertical),
         Int16(settings.flipHorizontal), Int16(settings.sharpen.on), Int16(settings.sharpen.kernel),
         Int16(settings.sharpen.strength)});
    // A missing bitmap becomes a default QByteArray, which is null, and so WriteInsertedImageRows
    // stores NULL for it.
    WriteInsertedImageRows(stored.thumbnail.value_or(QByteArray()), stored.original.value_or(QByteArray()),
        data.MaskFilePath);
    transaction.Commit();
    // The id is fetched before the auxiliary images are updated, while LAST_INSERT_ID() still
    // names this image.
    const CObjectID id = LastInsertedImage();
    UpdateAuxiliaryImages(id, data.Bitmap);

    ImageRecord record;
    record.ImageID = id;
    record.Type = imageSet;
    record.ImageGID = gid;
    // The lookup goes by id because the auxiliary update has run since the insert; the record then
    // holds the key as the column stored it.
    record.ImageKey = ImageScalar(m_connection, "SELECT ImageKey FROM Images WHERE ImageID=?", {SqlIdValue(id)})
                          .ToQString();
    record.Created = stored.stamp;
    record.FilePath = data.FilePath;
    // An image without a bitmap is a blank place in its set, and the cached record has to say so
    // without a reload.
    record.Flags = ImageRecord::kIsInLab | (data.Bitmap ? 0 : ImageRecord::kBlank);
    if (flags & kKeepInFile) {
        record.Flags |= ImageRecord::kHasImageFile;
        SetImageColorSettings(record, settings);
    }
    SqlImageCache& cache = ImageCache();
    cache.Records.insert_or_assign(id, std::move(record));
    cache.Types[id] = imageSet;
    cache.TypedIds[imageSet].insert(id);
    // The list is changed after the commit, so a failed statement leaves it as it was. Here count
    // is the size before the insert, which is the index just behind the last image.
    list.Insert(append ? count : position, id);
    ImageAddedEvent added(id, GetImageImportPlacement().follow);
    FireEvent(added);
    return id;
}

// The image keeps its id, GID, key, type and number, so references to it stay good; its path,
// stamp, colour settings, bitmaps and mask file are overwritten. Unlike InsertImage, it refuses
// -1, as there is no image to replace there.
CObjectID CTheDocumentSQL::ReplaceImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                                        std::int32_t flags, const ImageColorSettings& settings)
{
    const std::vector<CObjectID>& ids = GetImageIdList(imageSet).Ids;
    if (position < 0 || position >= static_cast<std::int32_t>(ids.size()))
        throw std::out_of_range("image position outside its set");
    const CObjectID id = ids[static_cast<std::size_t>(position)];
    const StoredImageData stored = PrepareStoredImage(data, imageSet, flags, settings);

    sql::Transaction transaction(*m_connection.Server());
    // Crop, trim, rotation by Rotate and colour correction are not in this list, so the new
    // picture inherits them from the old one.
    RunImageStatement(m_connection,
        "UPDATE Images SET Path=?,Filename=?,Name=?,CreatedAt=?,CreatedBy=?,Orientation=?,FlipVertical=?,"
        "FlipHorizontal=?,SharpenOn=?,SharpenKernel=?,SharpenStrength=? WHERE ImageID=?",
        {sql::Value::FromStringOrNull(stored.folder), sql::Value::FromStringOrNull(stored.fileName),
         sql::Value::FromStringOrNull(stored.title), CreatedAtValue(stored.stamp),
         sql::Value::FromStringOrNull(stored.stamp.CreatedBy), Int16(settings.rotation), Int16(settings.flipVertical),
         Int16(settings.flipHorizontal), Int16(settings.sharpen.on), Int16(settings.sharpen.kernel),
         Int16(settings.sharpen.strength), SqlIdValue(id)});
    // Both columns are written each time. A replacement with kKeepInFile therefore clears the
    // former original to NULL and does not leave the old picture behind the new path.
    RunImageStatement(m_connection, "UPDATE ImageBitmaps SET Thumbnail=?,Original=? WHERE ImageID=?",
        {BlobValueOrNull(stored.thumbnail), BlobValueOrNull(stored.original), SqlIdValue(id)});
    if (!data.MaskFilePath.isEmpty()) {
        // An image that already has a mask row gets just its Filename changed and keeps the row's
        // other columns; one without a row gets a new one.
        RunImageStatement(m_connection,
            "INSERT INTO ImageMasks (ImageID,Filename) VALUES (?,?) ON DUPLICATE KEY UPDATE Filename=VALUES(Filename)",
            {SqlIdValue(id), sql::Value::FromStringOrNull(GetFileNameFromPath(data.MaskFilePath))});
    } else {
        // Without this, the new picture would go on using the mask of the old one.
        RunImageStatement(m_connection, "DELETE FROM ImageMasks WHERE ImageID=?", {SqlIdValue(id)});
    }
    transaction.Commit();

    SqlImageCache& cache = ImageCache();
    // The old bitmap and record are dropped before the events are fired, so a listener that asks
    // for the image makes LoadImageRecord read the new row. Nothing is rebuilt here.
    cache.Bitmaps.Remove(id);
    cache.Records.erase(id);
    UpdateAuxiliaryImages(id, data.Bitmap);
    ImageReplacedEvent replaced(id);
    FireEvent(replaced);
    // A second event goes to those who follow the image's match, since the picture it rests on has
    // changed.
    MatchChangedEvent matchChanged(id);
    FireEvent(matchChanged);
    return id;
}

// The copy is placed directly behind its original. A std::exception inside the try is logged and
// gives an empty id, so callers must test the result. GetImageType runs before the start event, so
// if it throws, no start is left without its stop.
CObjectID CTheDocumentSQL::DuplicateImage(const CObjectID& image, std::int32_t copyDetails)
{
    const std::int32_t imageSet = GetImageType(image);
    ImageImportStartEvent start;
    FireEvent(start);
    CObjectID copy;
    try {
        sql::Transaction transaction(*m_connection.Server());
        RunImageStatement(m_connection, "SELECT @number:=Number FROM Images WHERE ImageID=?", {SqlIdValue(image)});
        // The strict comparison leaves the original in place and opens the gap behind it.
        // Duplicating number 2 of 1 to 4 turns 4 into 5 and 3 into 4, and the copy takes
        // @number+1=3.
        RunImageStatement(m_connection,
            "UPDATE Images SET Number=Number+1 WHERE JobID=? AND Type=? AND Number>@number ORDER By Number DESC",
            {sql::Value::FromInt32(m_jobId), Int16(imageSet)});
        const CreatedStamp stamp = StampOfNow();
        // One statement copies the row on the server. GID, key, number and stamp are new and
        // IsDuplicate is set to 1; the rest comes from the original. The column list and the
        // SELECT list must stay in the same order.
        RunImageStatement(m_connection,
            "INSERT INTO Images (JobID,ImageGID,ImageKey,Number,Type,CreatedAt,CreatedBy,Path,Filename,Name,"
            "Orientation,FlipVertical,FlipHorizontal,Rotate,TrimX,TrimY,Scale,CropX,CropY,SharpenOn,SharpenKernel,"
            "SharpenStrength,CcRed,CcGreen,CcBlue,CcIntensity,CcContrast,CcSaturation,IsOff,IsTagged,IsDuplicate,"
            "IsInLab,Preference,MaskOn,BackgroundOn) SELECT JobID,?,RandomUserKey(),@number+1,Type,?,?,Path,"
            "Filename,Name,Orientation,FlipVertical,FlipHorizontal,Rotate,TrimX,TrimY,Scale,CropX,CropY,SharpenOn,"
            "SharpenKernel,SharpenStrength,CcRed,CcGreen,CcBlue,CcIntensity,CcContrast,CcSaturation,IsOff,IsTagged,"
            "1,IsInLab,Preference,MaskOn,BackgroundOn FROM Images WHERE ImageID=?",
            {sql::Value::FromStringA(NewImageGid()), CreatedAtValue(stamp), sql::Value::FromStringOrNull(stamp.CreatedBy),
             SqlIdValue(image)});
        // Each statement writes the copy's id explicitly, so LAST_INSERT_ID() goes on naming the
        // new Images row through the whole loop. A table without rows for the original simply adds
        // none.
        for (const char* statement : {
                 "INSERT INTO ImageBitmaps (ImageID,Thumbnail,Original) SELECT LAST_INSERT_ID(),Thumbnail,Original "
                 "FROM ImageBitmaps WHERE ImageID=?",
                 "INSERT INTO ImageMasks (ImageID,Auto,Black,White,CropX,CropY,Scale,Rotate,Blur) SELECT "
                 "LAST_INSERT_ID(),Auto,Black,White,CropX,CropY,Scale,Rotate,Blur FROM ImageMasks WHERE ImageID=?",
                 "INSERT INTO ImageChromaKeys (ImageID,IsOn,Profile,Opaque,Garbage,Method,KeyColor,KeyHueOffset,"
                 "AngleA,AngleB,ThresholdA,ThresholdB) SELECT LAST_INSERT_ID(),IsOn,Profile,Opaque,Garbage,Method,"
                 "KeyColor,KeyHueOffset,AngleA,AngleB,ThresholdA,ThresholdB FROM ImageChromaKeys WHERE ImageID=?",
                 "INSERT INTO ImageFaceControls (ImageID,Options) SELECT LAST_INSERT_ID(),Options FROM "
                 "ImageFaceControls WHERE ImageID=?",
                 "INSERT INTO ImageFaces (ImageID,FaceIndex,CaptureX,CaptureY,CaptureCX,CaptureCY,Landmarks,"
                 "LeftEyeEstimate,RightEyeEstimate,TemplateType,TemplateValue) SELECT LAST_INSERT_ID(),FaceIndex,"
                 "CaptureX,CaptureY,CaptureCX,CaptureCY,Landmarks,LeftEyeEstimate,RightEyeEstimate,TemplateType,"
                 "TemplateValue FROM ImageFaces WHERE ImageID=?",
             }) {
            RunImageStatement(m_connection, statement, {SqlIdValue(image)});
        }
        transaction.Commit();
        // What follows needs the new id and runs after the commit, outside the transaction that
        // made the rows.
        copy = LastInsertedImage();
        SqlImageIdList& list = GetImageIdList(imageSet);
        const auto source = list.IndexOf.find(image);
        // The copy stands one behind the original, as its number does: an original at index 1 puts
        // it at index 2. An original that is not in the list puts the copy at the front.
        list.Insert(source == list.IndexOf.end() ? 0 : source->second + 1, copy);
        // Extra fields live in a table the loop above does not copy, so details and extras go over
        // through their setters, and just when the caller asks for them.
        if (copyDetails != 0) {
            SetImageDetails(copy, GetImageDetails(image));
            SetImageExtras(copy, GetImageExtraFields(image), GetImageExtras(image));
        }
        // A link that is off stays behind: the copy takes only what shows on the image.
        if (IsImageMaskOn(image))
            SetImageMask(copy, GetImageMask(image));
        if (IsImageBackgroundOn(image))
            SetImageBackground(copy, GetImageBackground(image));
        if (UsesAuxiliary()) {
            // The auxiliary store may fail to open without an exception; the copy then goes on
            // without its auxiliary pictures.
            if (const std::unique_ptr<Auxiliary> store = OpenAuxiliary(true, false)) {
                // This Images table belongs to the auxiliary store and refers to the job's image
                // by ExtImageID. An image can have several rows there, and all of them are copied
                // in one statement.
                const auto statement = store->Prepare(
                    "INSERT INTO Images (ExtImageID,Filename,Size,Quality,Image) SELECT ?,Filename,Size,Quality,Image "
                    "FROM Images WHERE ExtImageID=?");
                statement->BindValue(0, SqlIdValue(copy));
                statement->BindValue(1, SqlIdValue(image));
                statement->Execute();
            }
        }
        ImageAddedEvent added(copy, false);
        FireEvent(added);
    } catch (const std::exception& error) {
        qCWarning(lcSqlBackend) << "Duplicating image" << image << "failed:" << error.what();
        // The failure may have come after the copy's id was set, so it is cleared to keep the
        // result empty.
        copy = CObjectID();
    }
    // Sent after success and failure alike, so that listeners who began waiting at the start event
    // are always released.
    ImageImportStopEvent stop;
    FireEvent(stop);
    return copy;
}

// Takes an image over from another back end at the number its record names. The source supplies
// the picture; the settings come from the record, while the stamp is new, so the copy counts as
// created now.
CObjectID CTheDocumentSQL::CopyImageFrom(ImageBackEnd& source, const ImageRecord& record)
{
    // The full picture is fetched and encoded before the transaction opens. It is used twice: for
    // the thumbnail and for the auxiliary copies.
    const ImageBitmap full = source.GetImageFullBitmap(record.ImageID);
    const ImageColorSettings settings = GetImageColorSettings(record);
    const std::optional<QByteArray> thumbnail
        = EncodeImageBitmap(MakeImageThumbnail(full, record.Type, 0, settings), kStoredBitmapQuality);
    SqlImageIdList& list = GetImageIdList(record.Type);
    std::string gid = record.ImageGID;
    // The record's own GID wins, next one derived from its id, and a random one is the last
    // resort. The first two let the copy be recognised as the same image as the source's.
    if (gid.empty())
        gid = record.ImageID.isEmpty() ? NewImageGid() : ImageGidFromId(record.ImageID);
    const QString key = record.ImageKey.isEmpty() ? MakeRandomCode() : record.ImageKey;
    const CreatedStamp stamp = StampOfNow();
    const ImageCropScale& crop = record.Crop;
    const CColorCorrection& correction = record.ColorCorrection;
    // Without a trim both columns are NULL. FillImageRecord takes a trim only when both are set,
    // so they must be written as a pair.
    const auto trim = [&](std::int32_t side) {
        return crop.HasTrim ? sql::Value::FromUInt32(static_cast<std::uint32_t>(side)) : sql::Value();
    };

    sql::Transaction transaction(*m_connection.Server());
    // The images at this number and above move up, highest first, to free the number for the
    // insert that follows.
    RunImageStatement(m_connection,
        "UPDATE Images SET Number=Number+1 WHERE JobID=? AND Type=? AND Number>=? ORDER BY Number DESC",
        {sql::Value::FromInt32(m_jobId), Int16(record.Type), Int16(record.Number)});
    // "?:28" stands for one placeholder per column, so the count, the columns and the values must
    // change together.
    RunImageStatement(m_connection,
        "INSERT INTO Images (JobID,ImageGID,ImageKey,Type,Number,CreatedAt,CreatedBy,Path,Filename,Name,Orientation,"
        "FlipVertical,FlipHorizontal,Rotate,TrimX,TrimY,Scale,CropX,CropY,SharpenOn,SharpenKernel,SharpenStrength,"
        "CcRed,CcGreen,CcBlue,CcIntensity,CcContrast,CcSaturation) VALUES (?:28)",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromStringA(gid), sql::Value::FromString(key),
         Int16(record.Type), Int16(record.Number), CreatedAtValue(stamp),
         sql::Value::FromStringOrNull(stamp.CreatedBy), sql::Value::FromStringOrNull(GetFolderFromPath(record.FilePath)),
         sql::Value::FromStringOrNull(GetFileNameFromPath(record.FilePath)),
         sql::Value::FromStringOrNull(GetFileTitleFromPath(record.FilePath)), Int16(settings.rotation),
         Int16(settings.flipVertical), Int16(settings.flipHorizontal), sql::Value::FromInt32(record.Rotate),
         trim(crop.TrimX), trim(crop.TrimY), sql::Value::FromDouble(crop.Scale), sql::Value::FromDouble(crop.CropX),
         sql::Value::FromDouble(crop.CropY), Int16(settings.sharpen.on), Int16(settings.sharpen.kernel),
         Int16(settings.sharpen.strength), sql::Value::FromInt32(correction.Red), sql::Value::FromInt32(correction.Green),
         sql::Value::FromInt32(correction.Blue), sql::Value::FromInt32(correction.Intensity),
         sql::Value::FromInt32(correction.Contrast), sql::Value::FromInt32(correction.Saturation)});
    // The full picture stays with the source; this job keeps its reduced copies.
    RunImageStatement(m_connection, "INSERT INTO ImageBitmaps (ImageID,Thumbnail,Original) VALUES (LAST_INSERT_ID(),?,?)",
        {BlobValueOrNull(thumbnail), sql::Value()});
    transaction.Commit();
    const CObjectID id = LastInsertedImage();

    UpdateAuxiliaryImages(id, full);
    SqlImageCache& cache = ImageCache();
    // No record is cached here, so the first question about the image loads it through
    // LoadImageRecord.
    cache.Types[id] = record.Type;
    cache.TypedIds[record.Type].insert(id);
    list.Append(id);
    ImageAddedEvent added(id, false);
    FireEvent(added);
    // The insert does not write the key, so it follows on its own once the image has an id; a key
    // that is off is left out.
    if (record.ChromaKey.isOn)
        SetImageChromaKey(id, record.ChromaKey);
    return id;
}

// Each image is removed with its own statements and events and no common transaction, so an
// exception midway leaves the earlier images removed and the later ones in place.
void CTheDocumentSQL::RemoveImages(const ImageIdList& images)
{
    for (const CObjectID& image : images)
        RemoveImage(image);
}

// The removing event is fired while the row and the caches still hold the image, so listeners can
// read it one last time; the removed event follows when both are gone.
void CTheDocumentSQL::RemoveImage(const CObjectID& image)
{
    ImageRemovingEvent removing(image);
    FireEvent(removing);
    RunImageStatement(m_connection, "DELETE FROM Images WHERE ImageID=?", {SqlIdValue(image)});
    GetImageType(image);
    // The caches are cleared after the delete has succeeded; a failed statement throws first and
    // leaves the image known.
    ImageCache().Forget(image);
    ForgetImageMatch(image);
    DeleteAuxiliaryImages(image);
    ImageRemovedEvent removed(image);
    FireEvent(removed);
}

void CTheDocumentSQL::DeleteAuxiliaryImages(const CObjectID& image)
{
    if (!UsesAuxiliary())
        return;
    // The row is gone already: a store that fails here leaves copies nothing reaches, which
    // is logged rather than undoing the removal.
    try {
        if (const std::unique_ptr<Auxiliary> store = OpenAuxiliary(true, false)) {
            // One statement removes all the rows the store keeps for this image, however many
            // there are.
            const auto statement = store->Prepare("DELETE FROM Images WHERE ExtImageID=?");
            statement->BindValue(0, SqlIdValue(image));
            statement->Execute();
        }
    } catch (const std::exception& error) {
        qCWarning(lcSqlBackend) << "The auxiliary copies of image" << image << "were not deleted:" << error.what();
    }
}
