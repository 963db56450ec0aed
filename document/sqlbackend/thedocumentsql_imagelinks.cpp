// The SQL back end's links of an image to a mask and to a background: the MaskID and
// BackgroundID columns of Images, kept apart from the cached record once read.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

// Answers and changes an image's two links through one shared pair of helpers; the public methods
// add only the map and the SQL text. A read tries the map, then a bulk read of the job's records,
// and last a query for the one image. A write goes to the database, then to the map, then out as
// an event.
SqlImageLinkCache& CTheDocumentSQL::ImageLinks()
{
    return Entities().ImageLinks;
}

// The map passed in must belong to the column that the statement selects, because the answer is
// stored there.
CObjectID CTheDocumentSQL::LinkedId(ObjectIdMap<QString>& links, const char* statement,
                                    const CObjectID& image)
{
    if (const auto found = links.find(image); found != links.end())
        return CObjectID(found->second);
    if (!ImageCache().AllRecordsRead) {
        // The job's records bring every image's links with them.
        ReadAllImageRecords();
        if (const auto found = links.find(image); found != links.end())
            return CObjectID(found->second);
    }
    // A NULL is kept as an empty string, so an image without a link is queried once and then
    // answered from the map.
    const sql::Value value = ImageScalar(m_connection, statement, {SqlIdValue(image)});
    const QString linked = value.IsNull() ? QString() : value.ToString();
    return CObjectID(links.insert_or_assign(image, linked).first->second);
}

void CTheDocumentSQL::StoreLink(ObjectIdMap<QString>& links, const char* statement, const CObjectID& image,
                                const CObjectID& linked)
{
    // The map changes only after the statement has run, so a write that throws leaves the old link
    // cached. The event comes last so that its handlers read the new link.
    RunImageStatement(m_connection, statement, {SqlIdValue(linked), SqlIdValue(image)});
    links.insert_or_assign(image, QString(linked));
    ImageChangedEvent changed(image);
    FireEvent(changed);
}

CObjectID CTheDocumentSQL::GetImageMask(const CObjectID& image)
{
    return LinkedId(ImageLinks().Masks, "SELECT MaskID FROM Images WHERE ImageID=?", image);
}

void CTheDocumentSQL::SetImageMask(const CObjectID& image, const CObjectID& mask)
{
    StoreLink(ImageLinks().Masks, "UPDATE Images SET MaskID=? WHERE ImageID=?", image, mask);
}

void CTheDocumentSQL::RemoveImageMask(const CObjectID& image)
{
    SetImageMask(image, CObjectID());
}

CObjectID CTheDocumentSQL::GetImageBackground(const CObjectID& image)
{
    return LinkedId(ImageLinks().Backgrounds, "SELECT BackgroundID FROM Images WHERE ImageID=?", image);
}

void CTheDocumentSQL::SetImageBackground(const CObjectID& image, const CObjectID& background)
{
    StoreLink(ImageLinks().Backgrounds, "UPDATE Images SET BackgroundID=? WHERE ImageID=?", image, background);
}

void CTheDocumentSQL::RemoveImageBackground(const CObjectID& image)
{
    SetImageBackground(image, CObjectID());
}
