#include "document/sqlbackend/sqlfacelandmarks.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1String>

// The stored form is Qt's binary JSON, deprecated by Qt but fixed by the databases that hold
// it; this file alone reads and writes it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

const QLatin1String kLandmarksKey("Landmarks");

} // namespace

FaceLandmarks ReadFaceLandmarks(const sql::Value& value)
{
    if (value.IsNull())
        return {};
    const std::string bytes = value.ToStdString();
    if (bytes.empty())
        return {};
    const QJsonDocument document = QJsonDocument::fromBinaryData(
        QByteArray(bytes.data(), static_cast<int>(bytes.size())), QJsonDocument::Validate);
    return Face::fromVariantMap(document.object().value(kLandmarksKey).toObject());
}

QByteArray WriteFaceLandmarks(const FaceLandmarks& landmarks)
{
    QJsonObject object;
    object.insert(kLandmarksKey, Face::toVariantMap(landmarks));
    return QJsonDocument(object).toBinaryData();
}

#pragma GCC diagnostic pop
