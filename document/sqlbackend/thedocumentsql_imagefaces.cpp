// The SQL back end's store of an image's faces: one ImageFaces row per face by its place in
// the list, and the ImageFaceControls row that marks the image as searched.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlfacelandmarks.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <optional>

namespace {

sql::Value EyeEstimateValue(const EyeEstimate& estimate)
{
    const std::optional<double> number = EyeEstimateToNumber(estimate);
    return number ? sql::Value::FromDouble(*number) : sql::Value();
}

} // namespace

void CTheDocumentSQL::SetImageFaces(const CObjectID& image, const ImageFaceList& faces)
{
    {
        // The list stands or falls as a whole, so that a failure leaves the faces stored before.
        sql::Transaction transaction(*m_connection.Server());
        RunImageStatement(m_connection,
            "INSERT INTO ImageFaceControls (ImageID,Options) VALUES (?,NULL) ON DUPLICATE KEY UPDATE "
            "Options=VALUES(Options)",
            {SqlIdValue(image)});
        const auto store = m_connection.Prepare(
            "INSERT INTO ImageFaces (ImageID,FaceIndex,CaptureX,CaptureY,CaptureCX,CaptureCY,Landmarks,PitchAngle,"
            "YawAngle,RollAngle,LeftEyeEstimate,RightEyeEstimate,TemplateType,TemplateValue) VALUES "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?) ON DUPLICATE KEY UPDATE CaptureX=VALUES(CaptureX),CaptureY=VALUES(CaptureY),"
            "CaptureCX=VALUES(CaptureCX),CaptureCY=VALUES(CaptureCY),Landmarks=VALUES(Landmarks),"
            "PitchAngle=VALUES(PitchAngle),YawAngle=VALUES(YawAngle),RollAngle=VALUES(RollAngle),"
            "LeftEyeEstimate=VALUES(LeftEyeEstimate),RightEyeEstimate=VALUES(RightEyeEstimate),"
            "TemplateType = VALUES(TemplateType), TemplateValue = VALUES(TemplateValue)",
            14);
        for (int index = 0; index < faces.size(); ++index) {
            const Face& face = faces.at(index);
            const sql::Value values[] = {
                SqlIdValue(image),
                sql::Value::FromInt32(index),
                sql::Value::FromDouble(face.captureX),
                sql::Value::FromDouble(face.captureY),
                sql::Value::FromDouble(face.captureCX),
                sql::Value::FromDouble(face.captureCY),
                sql::Value::FromBlob(WriteFaceLandmarks(face.landmarks)),
                sql::Value::FromDouble(face.pitch),
                sql::Value::FromDouble(face.yaw),
                sql::Value::FromDouble(face.roll),
                EyeEstimateValue(face.leftEye),
                EyeEstimateValue(face.rightEye),
                sql::Value::FromUInt32(static_cast<std::uint32_t>(face.templateType)),
                sql::Value::FromBlob(face.templateValue),
            };
            int column = 0;
            for (const sql::Value& value : values)
                store->BindValue(column++, value);
            store->Execute();
        }
        RunImageStatement(m_connection, "DELETE FROM ImageFaces WHERE ImageID=? AND FaceIndex>=?",
            {SqlIdValue(image), sql::Value::FromInt32(static_cast<std::int32_t>(faces.size()))});
        transaction.Commit();
    }
    // Only what the database holds now goes into the record; an unread record reads it later.
    SqlImageCache& cache = ImageCache();
    if (const auto found = cache.Records.find(image); found != cache.Records.end()) {
        found->second.FaceList = faces;
        found->second.NoFaceControls = false;
    }
    ImageFaceChangeEvent changed(image);
    FireEvent(changed);
}
