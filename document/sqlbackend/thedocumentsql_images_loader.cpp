// The SQL back end's image record loader: every image of the job with the rows hanging off it,
// read in one statement per table at the first question about any of them, and an image the
// job's read did not give (one of another job, or one forgotten since) on its own.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imagegid.h"
#include "document/images/keytext.h"
#include "document/sqlbackend/clampedcorrection.h"
#include "document/sqlbackend/sqlfacelandmarks.h"
#include "document/sqlbackend/sqlimagerecordquery.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/files/pathtext.h"

#include <algorithm>
#include <optional>
#include <type_traits>

namespace {

// Where the fixed columns lie after the detail columns.
enum FixedColumn : int {
    // The values are offsets behind the detail columns, so with 5 detail columns kType, which is
    // 2, is read from column 7. Their order must match the select list of both record statements;
    // a name added in the middle shifts all that follow.
    kCreatedAt, kCreatedBy, kType, kImageGid, kImageKey, kPath, kFilename, kOrientation, kFlipVertical,
    kFlipHorizontal, kRotate, kTrimX, kTrimY, kScale, kCropX, kCropY, kSharpenOn, kSharpenKernel,
    kSharpenStrength, kCcRed, kCcGreen, kCcBlue, kCcIntensity, kCcContrast, kCcSaturation, kKeyIsOn,
    kKeyProfile, kKeyOpaque, kKeyGarbage, kKeyMethod, kKeyColor, kKeyHueOffset, kKeyAngleA, kKeyAngleB,
    kKeyThresholdA, kKeyThresholdB, kIsOff, kIsTagged, kIsDuplicate, kIsInLab, kPreference, kMaskOn,
    // The thumbnail is represented by a null test and its first bytes, which is enough to set the
    // flags without loading the picture.
    kMaskId, kBackgroundOn, kBackgroundId, kThumbnailIsNull, kThumbnailHead, kMaskFilename,
    // The image's own id, the last column.
    kImageId,
};

// The rows hanging off an image, each statement with the image's id as its last column: the
// condition for one image, or for every image of the job.
constexpr char kOneImage[] = " WHERE ImageID=?";
// USING merges the two ImageID columns into one, so the bare ImageID in the extras, views and
// marks select lists is unambiguous with this join as well as with kOneImage.
constexpr char kJobImages[] = " JOIN Images USING (ImageID) WHERE Images.JobID=?";
// The five value columns stand at 2 to 6, where ReadImageExtra looks for them.
constexpr char kExtrasColumns[]
    = "SELECT e.FieldID,e.FieldName,e.TextValue,e.IntegerValue,e.FloatValue,e.DateValue,e.BlobValue,ImageID FROM "
      "ImageExtras e";
// In the order of the rows' ids, so that names differing only in case share the definition of
// the same one, whichever way they were read.
constexpr char kExtrasOrder[] = " ORDER BY e.ImageExtraID";
// Scale comes before the crop offsets here; ReadImageView puts them into the constructor's order.
constexpr char kViewsColumns[] = "SELECT v.ImageViewID,v.Scale,v.CropX,v.CropY,ImageID FROM ImageViews v";
constexpr char kMarksColumns[] = "SELECT m.Head,m.Feet,m.Navel,ImageID FROM ImageMarks m";
// The join starts from the controls, so an image with controls but no faces still gives one row,
// with NULL in the first column. An image without controls gives none. ReadImageFace tells the
// cases apart by this.
constexpr char kFacesColumns[]
    = "SELECT ImageFaces.ImageID,CaptureX,CaptureY,CaptureCX,CaptureCY,Landmarks,PitchAngle,YawAngle,RollAngle,"
      "LeftEyeEstimate,RightEyeEstimate,TemplateType,TemplateValue,ImageFaceControls.ImageID FROM ImageFaceControls "
      "LEFT JOIN ImageFaces USING (ImageID)";
// The condition must name the controls' ImageID, because the one from ImageFaces is NULL for an
// image without faces.
constexpr char kOneImageFaces[] = " WHERE ImageFaceControls.ImageID=? ORDER BY FaceIndex";
// Sorting by image and then FaceIndex keeps each image's faces in the same order as the single
// read gives them.
constexpr char kJobImagesFaces[] = " JOIN Images ON Images.ImageID=ImageFaceControls.ImageID WHERE Images.JobID=? "
                                   "ORDER BY ImageFaceControls.ImageID,FaceIndex";

// The image id in the row's last column.
CObjectID RowImage(sql::Result& row)
{
    return CObjectID(SqlColumn(row, row.ColumnCount() - 1).ToString());
}

// The head of a PNG thumbnail up to its IHDR colour type, which is 4 or 6 with alpha.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The signature takes 8 bytes, the chunk length and type 4 each, width and height 4 each and the
// bit depth 1: 8+4+4+4+4+1=25.
constexpr std::size_t kPngColourTypeOffset = 25;

// NULL, data in another format and a head too short to reach the colour type all count as having
// no alpha. At least 26 bytes are needed, since the byte at offset 25 is read.
bool IsPngWithAlpha(const sql::Value& head)
{
    if (head.IsNull())
        return false;
    const std::string bytes = head.ToStdString();
    if (bytes.size() <= kPngColourTypeOffset || !std::equal(std::begin(kPngSignature), std::end(kPngSignature),
                                                          bytes.begin(), [](unsigned char a, char b) {
                                                              // Where char is signed, the first signature byte
                                                              // 0x89 reads as -119 and would never equal 137
                                                              // without the cast.
                                                              return a == static_cast<unsigned char>(b);
                                                          }))
        return false;
    const auto colourType = static_cast<unsigned char>(bytes[kPngColourTypeOffset]);
    return colourType == 4 || colourType == 6;
}

// NULL gives an empty region list; other text is decoded first, because the parser expects the
// plain form.
ChromaKeyRegions RegionsOfColumn(const sql::Value& value)
{
    return value.IsNull() ? ChromaKeyRegions() : ParseRegionList(DecodeKeyText(value.ToStdString()));
}

// The key as the ImageChromaKeys row holds it. IsOn, which a row never leaves NULL, is NULL
// without a row: a never keyed image has no key. A row without a method keys by the engine
// with the default numbers; a built-in key takes the numbers its row holds.
template <class Column>
ImageChromaKey ChromaKeyFromColumns(Column column)
{
    ImageChromaKey key;
    const sql::Value isOn = column(kKeyIsOn);
    if (isOn.IsNull())
        return key;
    const sql::Value method = column(kKeyMethod);
    // A NULL method is told apart from a stored 0, which would be taken as a method number of its
    // own.
    key.kind = method.IsNull() ? ImageChromaKey::kEngineProfile : static_cast<std::uint32_t>(method.ToInt());
    key.isOn = isOn.ToBool();
    const sql::Value profile = column(kKeyProfile);
    key.profile = profile.IsNull() ? std::string() : DecodeKeyText(profile.ToStdString());
    key.opaque = RegionsOfColumn(column(kKeyOpaque));
    key.garbage = RegionsOfColumn(column(kKeyGarbage));
    // Numbers in the row are not looked at for an engine key, so its fields keep their defaults
    // even if the columns are filled.
    if (key.kind == ImageChromaKey::kEngineProfile)
        return key;
    // A NULL column leaves the field's default in place. The value is read as a double and cast to
    // the field's own type, so one helper serves fields of different types.
    const auto number = [&](int fixed, auto& field) {
        if (const sql::Value value = column(fixed); !value.IsNull())
            field = static_cast<std::remove_reference_t<decltype(field)>>(value.ToDouble());
    };
    number(kKeyColor, key.keyColor);
    number(kKeyHueOffset, key.keyHueOffset);
    number(kKeyAngleA, key.angleA);
    number(kKeyAngleB, key.angleB);
    number(kKeyThresholdA, key.thresholdA);
    number(kKeyThresholdB, key.thresholdB);
    return key;
}

std::optional<double> OptionalDouble(const sql::Value& value)
{
    return value.IsNull() ? std::nullopt : std::optional<double>(value.ToDouble());
}

// The first of the value columns from the index on that holds a value; NULL when none does.
sql::Value FirstValue(sql::Result& row, int first, int count)
{
    // For an extra with NULL at index 2 and 5 at index 3, the loop passes over 2 and returns the
    // 5; later columns are not examined.
    for (int index = first; index < first + count; ++index) {
        if (sql::Value value = SqlColumn(row, index); !value.IsNull())
            return value;
    }
    return {};
}

} // namespace

// The cache is asked first, then the whole job is read once, and just an image still missing is
// read alone. The reference points into the cache: ReplaceImage and RemoveImage drop the entry, so
// it must not be held across them.
const ImageRecord& CTheDocumentSQL::LoadImageRecord(const CObjectID& image)
{
    SqlImageCache& cache = ImageCache();
    if (const auto found = cache.Records.find(image); found != cache.Records.end())
        return found->second;
    // The flag makes sure the job is read once, even though an image of another job misses the
    // cache again afterwards.
    if (!cache.AllRecordsRead) {
        ReadAllImageRecords();
        if (const auto found = cache.Records.find(image); found != cache.Records.end())
            return found->second;
    }
    ImageRecord record;
    record.ImageID = image;
    const std::vector<const DetailFieldDef*> columns = DetailColumnFields(GetDetailFieldSet().ImageFields);
    // The statement is prepared at first use and kept. Its text contains the detail columns of
    // that moment, so it fits just as long as ImageFields yields the same columns.
    if (!cache.Loader)
        cache.Loader = m_connection.Server()->Prepare(ImageRecordStatementText(*m_connection.Server(), columns), 1);
    cache.Loader->BindValue(0, SqlIdValue(image));
    // If there is no such row, the record keeps its id and default values and is still cached
    // below, so asking again does not go back to the server.
    if (const auto row = cache.Loader->Execute(); row->Next()) {
        ReadDetailColumns(*row, columns, record.Details);
        // The number of detail columns is passed on because the fixed columns begin right behind
        // them.
        FillImageRecord(*row, columns.size(), record);
    }
    const DetailFields& fields = GetDetailFieldSet().ImageFields;
    const sql::Value id = SqlIdValue(image);
    for (const auto rows = RunImageStatement(m_connection, std::string(kExtrasColumns) + kOneImage + kExtrasOrder, {id});
         rows->Next();)
        ReadImageExtra(*rows, fields, record);
    for (const auto rows = RunImageStatement(m_connection, std::string(kViewsColumns) + kOneImage, {id}); rows->Next();)
        ReadImageView(*rows, record);
    for (const auto rows = RunImageStatement(m_connection, std::string(kFacesColumns) + kOneImageFaces, {id});
         rows->Next();)
        ReadImageFace(*rows, record);
    // At most one row of marks is used, unlike the loops above, which collect every row.
    if (const auto rows = RunImageStatement(m_connection, std::string(kMarksColumns) + kOneImage, {id}); rows->Next())
        ReadImageMarks(*rows, record);
    return cache.Records.insert_or_assign(image, std::move(record)).first->second;
}

// One statement reads the images and four more read extras, views, faces and marks, so the number
// of queries does not grow with the job. The records gather in a local map and reach the cache at
// the end; an exception midway leaves the cached records and AllRecordsRead as they were.
void CTheDocumentSQL::ReadAllImageRecords()
{
    SqlImageCache& cache = ImageCache();
    SqlImageLinkCache& links = ImageLinks();
    const std::vector<const DetailFieldDef*> columns = DetailColumnFields(GetDetailFieldSet().ImageFields);
    const auto fixed = [&](sql::Result& row, int column) {
        return SqlColumn(row, static_cast<int>(columns.size()) + column);
    };
    // Stored for images without a mask or background, so that "no link" is remembered too and need
    // not be asked again.
    const QString noLink;
    ObjectIdNodeMap<ImageRecord> read;
    const sql::Value job = sql::Value::FromInt32(m_jobId);
    for (const auto rows = RunImageStatement(m_connection, JobImageRecordsStatementText(*m_connection.Server(), columns),
                                             {job});
         rows->Next();) {
        ImageRecord record;
        record.ImageID = CObjectID(fixed(*rows, kImageId).ToString());
        ReadDetailColumns(*rows, columns, record.Details);
        // Must run before the type is cached, because record.Type is filled in here.
        FillImageRecord(*rows, columns.size(), record);
        // The set and the links come with the row: their own questions need not go to the server.
        if (cache.Types.try_emplace(record.ImageID, record.Type).second)
            cache.TypedIds[record.Type].insert(record.ImageID);
        for (const auto& [map, column] : {std::pair{&links.Masks, kMaskId}, std::pair{&links.Backgrounds, kBackgroundId}}) {
            const sql::Value linked = fixed(*rows, column);
            map->try_emplace(record.ImageID, linked.IsNull() ? noLink : linked.ToString());
        }
        // The key is built while the record still owns its id; the next line moves the record
        // away.
        const HashedObjectID id(record.ImageID);
        read.try_emplace(id, std::move(record));
    }
    // Each table's rows go to the image named in their last column.
    const auto forEachRow = [&](const std::string& statement, const auto& readRow) {
        for (const auto rows = RunImageStatement(m_connection, statement, {job}); rows->Next();) {
            // A row whose image the first statement did not return, such as one added in between,
            // is passed over.
            if (const auto record = read.find(RowImage(*rows)); record != read.end())
                readRow(*rows, record->second);
        }
    };
    const DetailFields& fields = GetDetailFieldSet().ImageFields;
    // The order by row id runs across all images, yet within one image it is the same as in the
    // single read, so both ways give the same extras.
    forEachRow(std::string(kExtrasColumns) + kJobImages + kExtrasOrder,
               [&](sql::Result& row, ImageRecord& record) { ReadImageExtra(row, fields, record); });
    forEachRow(std::string(kViewsColumns) + kJobImages, ReadImageView);
    forEachRow(std::string(kFacesColumns) + kJobImagesFaces, ReadImageFace);
    forEachRow(std::string(kMarksColumns) + kJobImages, ReadImageMarks);
    // Records written or changed since stay as their writers left them.
    read.merge(cache.Records);
    cache.Records = std::move(read);
    // Set last, so a read that failed is tried again at the next question.
    cache.AllRecordsRead = true;
}

// Serves the single read and the read of the whole job, so a record is the same whichever way it
// came. The row must already stand on the image, and its first columnFields columns are skipped.
void CTheDocumentSQL::FillImageRecord(sql::Result& row, std::size_t columnFields, ImageRecord& record)
{
    const auto column = [&](int fixed) { return SqlColumn(row, static_cast<int>(columnFields) + fixed); };
    // The caller names the value that stands for NULL, since 0 would be wrong for a scale.
    const auto number = [&](int fixed, double absent) {
        const sql::Value value = column(fixed);
        return value.IsNull() ? absent : value.ToDouble();
    };
    const sql::Value createdAt = column(kCreatedAt);
    const sql::Value createdBy = column(kCreatedBy);
    // A stored image always counts as having a stamp, even when both columns are NULL and the time
    // is invalid.
    record.Created.Empty = false;
    record.Created.CreatedAt = createdAt.IsNull() ? QDateTime() : createdAt.ToDateTime();
    record.Created.CreatedBy = createdBy.IsNull() ? QString() : createdBy.ToQString();
    record.Type = column(kType).ToInt();
    // A row without a GID keeps none, so that each such image derives its own from its id.
    const sql::Value gid = column(kImageGid);
    const std::string gidText = gid.IsNull() ? std::string() : gid.ToStringA();
    record.ImageGID = gidText.empty() ? std::string() : ImageGidFromId(CObjectID(QString::fromStdString(gidText)));
    record.ImageKey = column(kImageKey).ToQString();

    const sql::Value folder = column(kPath);
    // The prefix serves both the image file and its mask, whose row holds no folder. Without a
    // folder the bare file name is used.
    const QString prefix = folder.IsNull() ? QString() : AddTrailingBackslash(folder.ToQString());
    const sql::Value fileName = column(kFilename);
    // With a NULL file name the path stays empty, even if a folder is stored, so it never names
    // just a folder.
    if (!fileName.IsNull())
        record.FilePath = prefix + fileName.ToQString();
    if (const sql::Value maskName = column(kMaskFilename); !maskName.IsNull())
        record.MaskFilePath = prefix + maskName.ToQString();

    ImageColorSettings settings;
    const std::int32_t orientation = column(kOrientation).ToInt();
    // Values outside 0 to 3 fall back to no rotation: a stored 5 reads as 0.
    settings.rotation = orientation >= 0 && orientation <= 3 ? orientation : 0;
    settings.flipVertical = column(kFlipVertical).ToBool();
    settings.flipHorizontal = column(kFlipHorizontal).ToBool();
    settings.sharpen.on = column(kSharpenOn).ToBool();
    settings.sharpen.kernel = static_cast<std::int16_t>(column(kSharpenKernel).ToInt());
    settings.sharpen.strength = static_cast<std::int16_t>(column(kSharpenStrength).ToInt());
    SetImageColorSettings(record, settings);

    // Missing numbers read as the identity crop, not as the smallest scale.
    record.Crop = ImageCropScale(number(kCropX, 0.0), number(kCropY, 0.0), number(kScale, 1.0));
    const sql::Value trimX = column(kTrimX);
    const sql::Value trimY = column(kTrimY);
    // A trim needs both numbers; one alone is treated as no trim.
    if (!trimX.IsNull() && !trimY.IsNull()) {
        record.Crop.HasTrim = true;
        record.Crop.TrimX = trimX.ToInt();
        record.Crop.TrimY = trimY.ToInt();
    }

    CColorCorrection correction;
    correction.Red = column(kCcRed).ToInt();
    correction.Green = column(kCcGreen).ToInt();
    correction.Blue = column(kCcBlue).ToInt();
    correction.Intensity = column(kCcIntensity).ToInt();
    correction.Contrast = column(kCcContrast).ToInt();
    correction.Saturation = column(kCcSaturation).ToInt();
    // Stored numbers are limited to the allowed range before use, so an out-of-range row does not
    // reach the colour code.
    record.ColorCorrection = ClampedCorrection(correction);
    record.ChromaKey = ChromaKeyFromColumns(column);
    record.Rotate = column(kRotate).ToInt();

    // The flags are built anew, and kHasColorSettings is the one bit carried over. This must stay
    // below SetImageColorSettings, or what that call left in the flags would be missed.
    std::int32_t flags = record.Flags & ImageRecord::kHasColorSettings;
    // Blank needs both: no thumbnail and no file name. An image with a file but no thumbnail yet
    // is not blank. The alpha test is reached just for images that are not.
    if (column(kThumbnailIsNull).ToBool() && (fileName.IsNull() || fileName.ToQString().isEmpty()))
        flags |= ImageRecord::kBlank;
    else if (IsPngWithAlpha(column(kThumbnailHead)))
        flags |= ImageRecord::kThumbnailHasAlpha;
    if (!fileName.IsNull())
        flags |= ImageRecord::kHasImageFile;
    // Each pair ties a column to its flag; any number but 0 sets it.
    const std::pair<int, std::int32_t> statusColumns[] = {
        {kIsOff, ImageRecord::kIsOff},     {kIsTagged, ImageRecord::kIsTagged}, {kIsDuplicate, ImageRecord::kIsDuplicate},
        {kIsInLab, ImageRecord::kIsInLab}, {kMaskOn, ImageRecord::kMaskOn},     {kBackgroundOn, ImageRecord::kBackgroundOn},
    };
    for (const auto& [fixed, flag] : statusColumns) {
        if (column(fixed).ToInt() != 0)
            flags |= flag;
    }
    // The mask after the shift keeps a preference that is too large from spilling into
    // neighbouring flags.
    flags |= (column(kPreference).ToInt() << ImageRecord::kPreferenceShift) & ImageRecord::kPreference;
    record.Flags = flags;
}

// A row with a FieldID belongs to a defined detail field and goes to Details; a row with just a
// name becomes an extra field of this image. The id decides, so a name beside it is ignored.
void CTheDocumentSQL::ReadImageExtra(sql::Result& row, const DetailFields& fields, ImageRecord& record)
{
    // These two must follow the select list of kExtrasColumns: the values begin after FieldID and
    // FieldName.
    constexpr int kFirstValue = 2;
    constexpr int kValueCount = 5;
    const sql::Value fieldId = SqlColumn(row, 0);
    const sql::Value value = FirstValue(row, kFirstValue, kValueCount);
    if (!fieldId.IsNull()) {
        const CObjectID field(fieldId.ToString());
        // A value whose field is no longer defined is dropped, since there is no type to convert
        // it to.
        if (fields.ContainsId(field) && !value.IsNull())
            record.Details.SetValue(field, DetailValueOfType(value, fields.GetById(field).Type));
        return;
    }
    const sql::Value nameValue = SqlColumn(row, 1);
    const QString name = nameValue.IsNull() ? QString() : nameValue.ToQString();
    if (name.isEmpty())
        return;
    // Names differing only in case share one definition, each keeping its own value.
    if (!record.ExtraFields.ContainsName(name)) {
        DetailFieldDef definition;
        definition.Id = CObjectID(name);
        definition.Name = name;
        definition.Type = 2;
        record.ExtraFields.Add(definition);
    }
    // The definition above is added even for a NULL value, so the field stays visible without one.
    if (!value.IsNull())
        record.ExtraValues.SetValue(CObjectID(name), value.ToVariant());
}

void CTheDocumentSQL::ReadImageView(sql::Result& row, ImageRecord& record)
{
    // The row gives Scale, CropX, CropY, while the constructor takes the two offsets first, hence
    // the indexes 2, 3, 1.
    record.Views.insert(CObjectID(SqlColumn(row, 0).ToString()),
        ImageCropScale(SqlColumn(row, 2).ToDouble(), SqlColumn(row, 3).ToDouble(), SqlColumn(row, 1).ToDouble()));
}

void CTheDocumentSQL::ReadImageFace(sql::Result& row, ImageRecord& record)
{
    // Any row at all proves that the image has face controls, so this is set before the test for a
    // face.
    record.NoFaceControls = false;
    // The left join's row for controls without faces; adding a face here would invent one at
    // position 0.
    if (SqlColumn(row, 0).IsNull())
        return;
    Face face;
    face.captureX = SqlColumn(row, 1).ToDouble();
    face.captureY = SqlColumn(row, 2).ToDouble();
    face.captureCX = SqlColumn(row, 3).ToDouble();
    face.captureCY = SqlColumn(row, 4).ToDouble();
    face.landmarks = ReadFaceLandmarks(SqlColumn(row, 5));
    face.pitch = SqlColumn(row, 6).ToDouble();
    face.yaw = SqlColumn(row, 7).ToDouble();
    face.roll = SqlColumn(row, 8).ToDouble();
    // A NULL estimate is passed on as "none" and not as the number 0.
    face.leftEye = EyeEstimateFromNumber(OptionalDouble(SqlColumn(row, 9)));
    face.rightEye = EyeEstimateFromNumber(OptionalDouble(SqlColumn(row, 10)));
    // The column may hold an unsigned 32-bit number, so it is read as 64 bits and then
    // reinterpreted: 4294967295 becomes -1 with the same bits.
    face.templateType = static_cast<std::int32_t>(static_cast<std::uint32_t>(SqlColumn(row, 11).ToInt64()));
    const std::string templateBytes = SqlColumn(row, 12).ToStdString();
    // The length is passed explicitly, so zero bytes inside the template do not cut it short.
    face.templateValue = QByteArray(templateBytes.data(), static_cast<int>(templateBytes.size()));
    record.FaceList.append(face);
}

// The pointers must stand in the order of the kMarksColumns select list. A NULL column leaves its
// mark at the default, so a mark never set is not mistaken for one at 0.
void CTheDocumentSQL::ReadImageMarks(sql::Result& row, ImageRecord& record)
{
    MarkPosition* marks[] = {&record.Marks.Head, &record.Marks.Feet, &record.Marks.Navel};
    for (int index = 0; index < 3; ++index) {
        if (const sql::Value value = SqlColumn(row, index); !value.IsNull())
            *marks[index] = MarkPosition{value.ToDouble(), false};
    }
}
