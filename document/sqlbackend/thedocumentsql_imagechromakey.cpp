// The SQL back end's chroma key of images. Images without any keying keep no row at all, so
// the table stays as small as the number of images someone actually keyed.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/images/keytext.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <string>

void CTheDocumentSQL::SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key)
{
    ImageChromaKeyChangeEvent changed(image);
    ChangeImageSetting(
        image, kImageChromaKey, [this, image, key] { SetImageChromaKey(image, key); },
        [&] {
            const std::string profile = EncodeKeyText(key.profile);
            const std::string opaque = key.GetOpaqueText();
            const std::string garbage = key.GetGarbageText();
            if (!key.isOn && profile.empty() && opaque.empty() && garbage.empty()) {
                RunImageStatement(m_connection, "DELETE FROM ImageChromaKeys WHERE ImageID=?", {SqlIdValue(image)});
                return;
            }
            RunImageStatement(m_connection,
                "INSERT INTO ImageChromaKeys (ImageID,IsOn,Profile,Opaque,Garbage) VALUES (?:5) ON DUPLICATE KEY "
                "UPDATE IsOn=VALUES(IsOn),Profile=VALUES(Profile),Opaque=VALUES(Opaque),Garbage=VALUES(Garbage)",
                {SqlIdValue(image), sql::Value::FromInt16(key.isOn ? 1 : 0), sql::Value::FromStringAOrNull(profile),
                 sql::Value::FromStringAOrNull(opaque), sql::Value::FromStringAOrNull(garbage)});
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
