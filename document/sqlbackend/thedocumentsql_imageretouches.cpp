// The SQL back end's retouch stamps: one ImageRetouches row per retouch of an image, with
// when and by whom. The image's record does not carry them.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/text/usernames.h"

void CTheDocumentSQL::AddImageRetouch(const CObjectID& image)
{
    RunImageStatement(m_connection,
        "INSERT INTO ImageRetouches (ImageID,RetouchedAt,RetouchedBy) VALUES (?,CURRENT_TIMESTAMP(),?)",
        {SqlIdValue(image), sql::Value::FromString(GetUserAtComputer())});
    ImageRetouchedEvent retouched(image);
    FireEvent(retouched);
}

bool CTheDocumentSQL::IsImageRetouched(const CObjectID& image)
{
    return ImageScalar(m_connection, "SELECT COUNT(*) FROM ImageRetouches WHERE ImageID=?", {SqlIdValue(image)})
               .ToInt()
        != 0;
}
