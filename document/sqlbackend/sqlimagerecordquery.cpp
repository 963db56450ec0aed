/*
 * Builds the two statements that read image records, one for a single image and one for a whole
 * job. Both share one column list and its joins, so a row has the same layout whichever statement
 * read it; a column added or moved changes both.
 */
#include "document/sqlbackend/sqlimagerecordquery.h"

#include "document/sqlbackend/sqlrecordcolumns.h"

namespace {

std::string ColumnsAndTables(const sql::Server& server, const std::vector<const DetailFieldDef*>& columns)
{
    // The detail columns run straight into the fixed ones, so DetailColumnList has to end a
    // non-empty list with a comma. The left joins keep an image that has no details, chroma key,
    // bitmap or mask row, with NULL in those columns. Only the first 26 bytes of the thumbnail are
    // fetched, not the whole blob.
    return "SELECT " + DetailColumnList(server, "details.", columns)
           + "Images.CreatedAt,Images.CreatedBy,Images.Type,Images.ImageGID,Images.ImageKey,Images.Path,"
             "Images.Filename,Images.Orientation,Images.FlipVertical,Images.FlipHorizontal,Images.Rotate,"
             "Images.TrimX,Images.TrimY,Images.Scale,Images.CropX,Images.CropY,Images.SharpenOn,"
             "Images.SharpenKernel,Images.SharpenStrength,Images.CcRed,Images.CcGreen,Images.CcBlue,"
             "Images.CcIntensity,Images.CcContrast,Images.CcSaturation,ck.IsOn,ck.Profile,ck.Opaque,ck.Garbage,"
             "ck.Method,ck.KeyColor,ck.KeyHueOffset,ck.AngleA,ck.AngleB,ck.ThresholdA,ck.ThresholdB,"
             "Images.IsOff,Images.IsTagged,Images.IsDuplicate,Images.IsInLab,Images.Preference,Images.MaskOn,"
             "Images.MaskID,Images.BackgroundOn,Images.BackgroundID,ISNULL(ImageBitmaps.Thumbnail),"
             "MID(ImageBitmaps.Thumbnail,1,26),ImageMasks.Filename,Images.ImageID FROM Images LEFT JOIN ImageDetails "
             "AS details USING (ImageID) LEFT JOIN ImageChromaKeys AS ck USING (ImageID) LEFT JOIN ImageBitmaps USING "
             "(ImageID) LEFT JOIN ImageMasks USING (ImageID)";
}

} // namespace

std::string ImageRecordStatementText(const sql::Server& server, const std::vector<const DetailFieldDef*>& columns)
{
    return ColumnsAndTables(server, columns) + " WHERE Images.ImageID=? ORDER BY Number";
}

std::string JobImageRecordsStatementText(const sql::Server& server, const std::vector<const DetailFieldDef*>& columns)
{
    // The id settles the order of images that share a number.
    return ColumnsAndTables(server, columns) + " WHERE Images.JobID=? ORDER BY Number,Images.ImageID";
}
