// The job's image views in ImageViewSets and each image's entry per view in ImageViews. An
// entry is stored relative to the image's own crop; a view without an entry of the image
// shows the own crop unchanged, so an identity entry needs no row.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

ImageViewSets CTheDocumentSQL::GetImageViewSets()
{
    if (m_imageViewSetsStale) {
        m_imageViewSets.clear();
        const auto rows = RunImageStatement(m_connection, "SELECT ImageViewID,Code FROM ImageViewSets WHERE JobID=?",
                                            {sql::Value::FromInt32(m_jobId)});
        while (rows->Next())
            m_imageViewSets.insert_or_assign(SqlColumn(*rows, 1).ToQString(), CObjectID(SqlColumn(*rows, 0).ToString()));
        m_imageViewSetsStale = false;
    }
    ImageViewSets views;
    for (const auto& [code, view] : m_imageViewSets)
        views.insert(code, view);
    return views;
}

CObjectID CTheDocumentSQL::AddImageView(const QString& code)
{
    // A code the job has already meets the unique key and yields that row's id, so the crops
    // stored under it stay with it.
    RunImageStatement(m_connection,
        "INSERT INTO ImageViewSets (JobID,Code,ImageViewKey) VALUES (?,?,RandomUserKey()) ON DUPLICATE KEY UPDATE "
        "ImageViewID=LAST_INSERT_ID(ImageViewID),Code=VALUES(Code)",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromString(code)});
    const CObjectID view(m_connection.LastInsertId());
    AnnounceImageViewSetsChanged();
    return view;
}

void CTheDocumentSQL::RenameImageView(const CObjectID& view, const QString& code)
{
    RunImageStatement(m_connection, "UPDATE ImageViewSets SET Code=? WHERE ImageViewID=?",
                      {sql::Value::FromString(code), SqlIdValue(view)});
    AnnounceImageViewSetsChanged();
}

void CTheDocumentSQL::RemoveImageView(const CObjectID& view)
{
    RunImageStatement(m_connection, "DELETE FROM ImageViewSets WHERE ImageViewID=?", {SqlIdValue(view)});
    AnnounceImageViewSetsChanged();
}

void CTheDocumentSQL::AnnounceImageViewSetsChanged()
{
    m_imageViewSets.clear();
    m_imageViewSetsStale = true;
    ImageViewsChangeEvent changed;
    FireEvent(changed);
}

ImageCropScale CTheDocumentSQL::GetImageView(const CObjectID& image, const CObjectID& view)
{
    const ImageRecord& record = LoadImageRecord(image);
    if (!view.isEmpty())
        return record.Views.value(view, ImageCropScale());
    ImageCropScale crop = record.Crop;
    if (crop.HasTrim)
        return crop;
    if (const ImageTrim trim = GetImageTrim(record.Type); trim.IsOn) {
        crop.HasTrim = true;
        crop.TrimX = trim.X;
        crop.TrimY = trim.Y;
    }
    return crop;
}

void CTheDocumentSQL::SetImageView(const CObjectID& image, const CObjectID& view, const ImageCropScale& crop)
{
    if (view.isEmpty()) {
        SetImageCropScale(image, crop, view);
        return;
    }
    LoadImageRecord(image);
    const bool deferred = IsDeferringImageWrites();
    if (deferred) {
        DeferImageWrite(image, kImageViews, view.toInt(),
                        [this, image, view, crop] { SetImageView(image, view, crop); });
    } else if (crop.IsIdentity()) {
        RunImageStatement(m_connection, "DELETE FROM ImageViews WHERE ImageViewID=? AND ImageID=?",
                          {SqlIdValue(view), SqlIdValue(image)});
    } else {
        RunImageStatement(m_connection,
            "INSERT INTO ImageViews (ImageViewID,ImageID,Scale,CropX,CropY) VALUES (?:5) ON DUPLICATE KEY UPDATE "
            "Scale=VALUES(Scale),CropX=VALUES(CropX),CropY=VALUES(CropY)",
            {SqlIdValue(view), SqlIdValue(image), sql::Value::FromDouble(crop.Scale), sql::Value::FromDouble(crop.CropX),
             sql::Value::FromDouble(crop.CropY)});
    }
    // Kept even as the identity: the view then reads it rather than the default.
    ImageCache().Records[image].Views.insert(view, crop);
    if (deferred) {
        ImageViewChangeEvent viewChanged(image);
        FireEvent(viewChanged);
        ImageCropScaleChangeEvent cropChanged(image);
        FireEvent(cropChanged);
    }
}
