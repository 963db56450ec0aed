/*
 * Copies a graphic between documents by loading it under the source's key and adding it to the
 * target, which supplies the new key.
 */
#include "document/merge/mergegraphics.h"

#include "document/details/detailvalue.h"
#include "document/thedocument.h"
#include "foundation/graphics/graphic.h"
#include "oleauto/variantvalue.h"

QString CopyGraphicValue(CTheDocument& source, CTheDocument& target, const oleauto::Variant& value)
{
    const QString key = DetailValueToText(value);
    if (key.isEmpty())
        return QString();
    const CGraphicEntry graphic = source.GetGraphic(key, true);
    // An entry of the empty kind means there is nothing to copy, so the target is left unchanged.
    if (graphic.Graphic.GetKind() == CGraphic::Empty)
        return QString();
    return target.AddGraphic(graphic.Graphic, source.GetGraphicSource(key));
}
