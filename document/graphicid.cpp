/*
 * Derives a graphic's id by feeding three inputs to one MD5 context in a fixed order.
 */
#include "document/graphicid.h"

#include "foundation/archive/md5.h"

#include <QtEndian>

GraphicId MakeGraphicId(const QByteArray& prefix, const QString& text, const QByteArray& further)
{
    MD5Context context;
    context.Update(prefix.constData(), static_cast<std::size_t>(prefix.size()));
    for (const QChar c : text) {
        // Converting each unit keeps the id the same whatever the host's byte order.
        const quint16 unit = qToLittleEndian<quint16>(c.unicode());
        context.Update(&unit, sizeof unit);
    }
    context.Update(further.constData(), static_cast<std::size_t>(further.size()));
    GraphicId id{};
    context.Final(id);
    return id;
}
