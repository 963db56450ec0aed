// The SQL back end's image identity and look-ups: the sets' id lists, the type cache and the
// questions the cached records answer.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentruntime.h"
#include "document/imagefilebitmaps.h"
#include "document/images/imagegid.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/files/pathkinds.h"
#include "foundation/files/pathtext.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// Answers which images a job has, in what order, and what is known of each, mostly from caches
// that fill on first use. The id lists give counts and numbers, the type cache leads from an image
// to its list, and the records give names, keys, flags and paths. Searches by name, GID or key go
// to the database instead. A setter writes the row first and then brings the cached record into
// line. File look-ups start from the stored path and end at a file that exists, or at an empty
// string.
constexpr std::int32_t kIndividualSet = -2;
constexpr std::int32_t kGroupSet = -1;

CObjectID IdOfValue(const sql::Value& value)
{
    return value.IsNull() ? CObjectID() : CObjectID(value.ToString());
}

bool FileExists(const QString& path)
{
    return QFileInfo::exists(path);
}

} // namespace

SqlImageCache& CTheDocumentSQL::ImageCache()
{
    return Entities().Images;
}

// Returns the cached list itself, not a copy. Rows are sorted by Number with the id as tie-break,
// so images sharing a number keep a fixed order. An image's number is its place in this list:
// stored numbers 1, 5 and 9 are seen as 1, 2 and 3.
SqlImageIdList& CTheDocumentSQL::GetImageIdList(std::int32_t imageSet)
{
    SqlImageIdList& list = ImageCache().Lists[imageSet];
    if (!list.Stale)
        return list;
    list.Clear();
    const auto rows = RunImageStatement(m_connection,
        "SELECT ImageID FROM Images WHERE JobID=? AND Type=? ORDER BY Number,ImageID",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromInt16(static_cast<std::int16_t>(imageSet))});
    SqlImageCache& cache = ImageCache();
    while (rows->Next()) {
        const CObjectID id = IdOfValue(SqlColumn(*rows, 0));
        list.Append(id);
        // The list's rows give each image's set, which the set questions would ask one by one.
        if (cache.Types.try_emplace(id, imageSet).second)
            cache.TypedIds[imageSet].insert(id);
    }
    // Set last, so a query that throws leaves the list marked for another read.
    list.Stale = false;
    return list;
}

std::int32_t CTheDocumentSQL::GetImageCount(std::int32_t imageSet)
{
    return static_cast<std::int32_t>(GetImageIdList(imageSet).Ids.size());
}

ImageIdList CTheDocumentSQL::GetImages(std::int32_t imageSet)
{
    const std::vector<CObjectID>& ids = GetImageIdList(imageSet).Ids;
    return ImageIdList(ids.begin(), ids.end());
}

ImageIdList CTheDocumentSQL::GetAllImages()
{
    ImageIdList all = GetImages(kIndividualSet);
    all += GetImages(kGroupSet);
    return all;
}

// A type of 0 stands for no set, and the other look-ups test for it. It is cached like any other
// answer.
std::int32_t CTheDocumentSQL::GetImageType(const CObjectID& image)
{
    SqlImageCache& cache = ImageCache();
    if (const auto found = cache.Types.find(image); found != cache.Types.end())
        return found->second;
    const sql::Value type = ImageScalar(m_connection, "SELECT Type FROM Images WHERE ImageID=?", {SqlIdValue(image)});
    const std::int32_t imageSet = type.IsNull() ? 0 : type.ToInt();
    cache.Types[image] = imageSet;
    cache.TypedIds[imageSet].insert(image);
    return imageSet;
}

// The type query does not ask for the job but the list does, so an image of another job has a type
// and still does not exist here.
bool CTheDocumentSQL::ImageExists(const CObjectID& image)
{
    const std::int32_t imageSet = GetImageType(image);
    return imageSet != 0 && GetImageIdList(imageSet).IndexOf.count(image) != 0;
}

bool CTheDocumentSQL::IsImageNumberValid(std::int32_t number, std::int32_t imageSet)
{
    return number >= 1 && number <= GetImageCount(imageSet);
}

// Numbers count from 1 while IndexOf counts from 0, which leaves 0 free to mean that the image is
// in no list.
std::int32_t CTheDocumentSQL::GetImageNumber(const CObjectID& image)
{
    const std::int32_t imageSet = GetImageType(image);
    if (imageSet == 0)
        return 0;
    const SqlImageIdList& list = GetImageIdList(imageSet);
    const auto found = list.IndexOf.find(image);
    return found == list.IndexOf.end() ? 0 : found->second + 1;
}

// Throws for a number outside the set, so check with IsImageNumberValid where it may be wrong.
// Number 3 reads index 2.
CObjectID CTheDocumentSQL::GetImageAtNumber(std::int32_t number, std::int32_t imageSet)
{
    const std::vector<CObjectID>& ids = GetImageIdList(imageSet).Ids;
    if (number < 1 || number > static_cast<std::int32_t>(ids.size()))
        throw std::out_of_range("image number outside its set");
    return ids[static_cast<std::size_t>(number - 1)];
}

// The name is bound twice, as it may match either the file name or the bare title. Without an
// ORDER BY, the order of several matches is not fixed.
ImageIdList CTheDocumentSQL::FindImageByName(const QString& name, std::int32_t imageSet)
{
    const auto rows = RunImageStatement(m_connection,
        "SELECT ImageID FROM Images WHERE JobID=? AND (Filename=? OR Name=?) AND Type=?",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromString(name), sql::Value::FromString(name),
         sql::Value::FromInt32(imageSet)});
    ImageIdList found;
    while (rows->Next())
        found.append(IdOfValue(SqlColumn(*rows, 0)));
    return found;
}

ImageRecord CTheDocumentSQL::GetImageRecord(const CObjectID& image)
{
    return LoadImageRecord(image);
}

std::string CTheDocumentSQL::GetImageGid(const CObjectID& image)
{
    // Loaded first, because indexing Records for an absent image would insert an empty record. A
    // GID derived below is kept in that record and not written to the row.
    LoadImageRecord(image);
    ImageRecord& record = ImageCache().Records[image];
    if (record.ImageGID.empty() && !record.ImageID.isEmpty())
        record.ImageGID = ImageGidFromId(record.ImageID);
    return record.ImageGID;
}

// If the GID is bound as NULL no row matches, since a comparison with NULL is not true in SQL.
CObjectID CTheDocumentSQL::FindImageByGid(const std::string& gid)
{
    return IdOfValue(ImageScalar(m_connection, "SELECT ImageID FROM Images WHERE JobID=? AND ImageGID=?",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromStringAOrNull(gid)}));
}

QString CTheDocumentSQL::GetImageKey(const CObjectID& image)
{
    return LoadImageRecord(image).ImageKey;
}

QString CTheDocumentSQL::EnsureImageKey(const CObjectID& image)
{
    return GetImageKey(image);
}

QString CTheDocumentSQL::RenewImageKey(const CObjectID& image)
{
    const QString key = MakeRandomCode();
    RunImageStatement(m_connection, "UPDATE Images SET ImageKey=? WHERE ImageID=?",
        {sql::Value::FromString(key), SqlIdValue(image)});
    SqlImageCache& cache = ImageCache();
    // Uses find rather than indexing, so that an image not yet read does not gain a record holding
    // nothing but its key.
    if (const auto record = cache.Records.find(image); record != cache.Records.end())
        record->second.ImageKey = key;
    return key;
}

CObjectID CTheDocumentSQL::FindImageByKey(const QString& key)
{
    return IdOfValue(ImageScalar(m_connection, "SELECT ImageID FROM Images WHERE JobID=? AND ImageKey=?",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromString(key)}));
}

bool CTheDocumentSQL::IsImageDuplicate(const CObjectID& image)
{
    return (LoadImageRecord(image).Flags & ImageRecord::kIsDuplicate) != 0;
}

bool CTheDocumentSQL::IsBlankImage(const CObjectID& image)
{
    return (LoadImageRecord(image).Flags & ImageRecord::kBlank) != 0;
}

bool CTheDocumentSQL::HasImageAlpha(const CObjectID& image)
{
    return (LoadImageRecord(image).Flags & ImageRecord::kThumbnailHasAlpha) != 0;
}

// Tells what the record says, not whether the file is on disk now; LocateImageFile answers that.
bool CTheDocumentSQL::HasImageFile(const CObjectID& image)
{
    return (LoadImageRecord(image).Flags & ImageRecord::kHasImageFile) != 0;
}

QString CTheDocumentSQL::GetImageName(const CObjectID& image, bool withExtension)
{
    const ImageRecord& record = LoadImageRecord(image);
    // Without a file, FilePath is returned whole and withExtension has no effect.
    if (!(record.Flags & ImageRecord::kHasImageFile))
        return record.FilePath;
    return withExtension ? GetFileNameFromPath(record.FilePath) : GetFileTitleFromPath(record.FilePath);
}

QString CTheDocumentSQL::GetImagePathFilename(const CObjectID& image)
{
    return LoadImageRecord(image).FilePath;
}

// No mask path leaves the mask as it was, which is what RefreshRenamedImage relies on; a given one
// replaces it. The path is split over three columns in the row but stays whole in the cached
// record.
void CTheDocumentSQL::SetImagePathFilename(
    const CObjectID& image, const QString& path, const std::optional<QString>& maskPath)
{
    RunImageStatement(m_connection, "UPDATE Images SET Path=?,Filename=?,Name=? WHERE ImageID=?",
        {sql::Value::FromString(GetFolderFromPath(path)), sql::Value::FromString(GetFileNameFromPath(path)),
         sql::Value::FromString(GetFileTitleFromPath(path)), SqlIdValue(image)});
    LoadImageRecord(image);
    ImageRecord& record = ImageCache().Records[image];
    record.FilePath = path;
    if (!maskPath)
        return;
    RunImageStatement(m_connection,
        "INSERT INTO ImageMasks (ImageID,Filename) VALUES (?,?) ON DUPLICATE KEY UPDATE Filename=VALUES(Filename)",
        {SqlIdValue(image), sql::Value::FromStringOrNull(GetFileNameFromPath(*maskPath))});
    record.MaskFilePath = *maskPath;
}

// A stored path that still exists wins. Otherwise its file name is tried in the image folders in
// their order, and the first hit is taken: D:\Job\a.jpg, if gone, may be found as E:\Pics\a.jpg.
// Folders that are relative or UNC are passed over.
QString CTheDocumentSQL::ResolveImagePath(const QString& storedPath)
{
    if (storedPath.isEmpty())
        return {};
    if (IsAbsolutePath(storedPath) && FileExists(storedPath))
        return storedPath;
    const QString fileName = GetFileNameFromPath(storedPath);
    for (const QString& folder : m_folderLists.Images) {
        if (!IsAbsolutePath(folder) || IsUncPath(folder))
            continue;
        const QString candidate = JoinPath(folder, fileName);
        if (FileExists(candidate))
            return candidate;
    }
    return {};
}

QString CTheDocumentSQL::FindImageFile(const QString& storedPath)
{
    if (QString found = ResolveImagePath(storedPath); !found.isEmpty())
        return found;
    // Other candidates are tried only after the exact name has failed in every searched folder, so
    // an exact match in the last folder beats a candidate in the first.
    for (const QString& candidate : ImageFileCandidates(storedPath)) {
        if (QString found = ResolveImagePath(candidate); !found.isEmpty())
            return found;
    }
    return {};
}

// Gives the image's path first and the mask's second. Either may be empty on its own, when no file
// is found or no mask is recorded, so test both.
std::pair<QString, QString> CTheDocumentSQL::LocateImageFiles(const CObjectID& image)
{
    const ImageRecord& record = LoadImageRecord(image);
    const QString maskPath = record.MaskFilePath;
    QString imagePath = FindImageFile(record.FilePath);
    return {imagePath, maskPath.isEmpty() ? QString() : FindImageFile(maskPath)};
}

QString CTheDocumentSQL::LocateImageFile(const CObjectID& image)
{
    return LocateImageFiles(image).first;
}

// Holds the bitmaps, whereas ImageCache holds the records, lists and types around them.
DocumentImageCache& CTheDocumentSQL::GetImageCache()
{
    return ImageCache().Bitmaps;
}
