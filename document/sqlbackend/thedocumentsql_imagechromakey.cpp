// The SQL back end's chroma key of images. Images without any keying keep no row at all, so
// the table stays as small as the number of images someone actually keyed.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/images/keytext.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <string>

namespace {

// Only a key that is in every part as a never keyed image reads (an image without a row)
// may lose its row: a key turned off keeps its method, numbers, profile and regions for the
// next time it is turned on.
bool IsNoKey(const ImageChromaKey& key)
{
    return key == ImageChromaKey() && key.profile.empty();
}

} // namespace

void CTheDocumentSQL::SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key)
{
    ImageChromaKeyChangeEvent changed(image);
    ChangeImageSetting(
        image, kImageChromaKey, [this, image, key] { SetImageChromaKey(image, key); },
        [&] {
            if (IsNoKey(key)) {
                RunImageStatement(m_connection, "DELETE FROM ImageChromaKeys WHERE ImageID=?", {SqlIdValue(image)});
                return;
            }
            // The engine's key has no numbers of its own: they stay NULL.
            const bool builtIn = key.kind != ImageChromaKey::kEngineProfile;
            const auto number = [builtIn](sql::Value value) { return builtIn ? value : sql::Value(); };
            RunImageStatement(m_connection,
                "INSERT INTO ImageChromaKeys (ImageID,IsOn,Profile,Opaque,Garbage,Method,KeyColor,KeyHueOffset,AngleA,"
                "AngleB,ThresholdA,ThresholdB) VALUES (?:12) ON DUPLICATE KEY UPDATE IsOn=VALUES(IsOn),"
                "Profile=VALUES(Profile),Opaque=VALUES(Opaque),Garbage=VALUES(Garbage),Method=VALUES(Method),"
                "KeyColor=VALUES(KeyColor),KeyHueOffset=VALUES(KeyHueOffset),AngleA=VALUES(AngleA),"
                "AngleB=VALUES(AngleB),ThresholdA=VALUES(ThresholdA),ThresholdB=VALUES(ThresholdB)",
                {SqlIdValue(image), sql::Value::FromInt16(key.isOn ? 1 : 0),
                 sql::Value::FromStringAOrNull(EncodeKeyText(key.profile)),
                 sql::Value::FromStringAOrNull(key.GetOpaqueText()), sql::Value::FromStringAOrNull(key.GetGarbageText()),
                 sql::Value::FromInt16(static_cast<std::int16_t>(key.kind)), number(sql::Value::FromUInt32(key.keyColor)),
                 number(sql::Value::FromInt16(key.keyHueOffset)), number(sql::Value::FromInt16(key.angleA)),
                 number(sql::Value::FromInt16(key.angleB)), number(sql::Value::FromDouble(key.thresholdA)),
                 number(sql::Value::FromDouble(key.thresholdB))});
        },
        [&](ImageRecord& record) {
            record.ChromaKey = key;
            if (GetImageCache().Contains(image))
                GetImageCache().InvalidateChromaKey(image, key);
        },
        changed);
}

void CTheDocumentSQL::SetImagesChromaKey(const ImageIdList& images, const ImageChromaKey& key)
{
    for (const CObjectID& image : images)
        SetImageChromaKey(image, key);
}
