/*
 * Recognises a drag of faces by one exact, case-sensitive format name.
 */
#include "groupnames/models/groupnamefacesrowsmimedata.h"

const QString GroupNameFacesRowsMimeData::MimeType = QStringLiteral("application/group.names.faces.rows");

bool GroupNameFacesRowsMimeData::hasFormat(const QString& mimeType) const
{
    return mimeType == MimeType;
}
