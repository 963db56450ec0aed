/*
 * Maps the DT_ bits to Qt's alignment, elision and wrapping values, then paints with
 * QPainter::drawText. Elision happens before drawing, on a copy of the text, and the draw itself
 * runs either unclipped or inside a saved and restored clip.
 */
#include "shell/controls/drawtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

namespace {

int AlignmentFromFlags(unsigned flags)
{
    int alignment = Qt::AlignLeft;
    // Centring wins when both DT_CENTER and DT_RIGHT are set.
    if (flags & DT_CENTER)
        alignment = Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        alignment = Qt::AlignRight;
    // Vertical placement applies to single lines only; several lines start at the top.
    if (!(flags & DT_SINGLELINE))
        alignment |= Qt::AlignTop;
    else if (flags & DT_VCENTER)
        alignment |= Qt::AlignVCenter;
    else if (flags & DT_BOTTOM)
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    return alignment;
}

Qt::TextElideMode ElideModeFromFlags(unsigned flags)
{
    // Tested first, so a path shortened in the middle takes precedence over an ellipsis at the
    // end.
    if (flags & DT_PATH_ELLIPSIS)
        return Qt::ElideMiddle;
    if (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
        return Qt::ElideRight;
    return Qt::ElideNone;
}

} // namespace

void DrawTextWithFlags(QPainter& painter, const QRect& rect, const QString& text, unsigned flags)
{
    if (rect.width() <= 0 || rect.height() <= 0 || text.isEmpty())
        return;
    int qtFlags = AlignmentFromFlags(flags);
    QString shown = text;
    if (flags & DT_SINGLELINE) {
        qtFlags |= Qt::TextSingleLine;
        const Qt::TextElideMode elide = ElideModeFromFlags(flags);
        if (elide != Qt::ElideNone)
            shown = painter.fontMetrics().elidedText(text, elide, rect.width());
    } else if (flags & DT_WORDBREAK) {
        qtFlags |= Qt::TextWordWrap;
    }
    if (flags & DT_NOCLIP) {
        qtFlags |= Qt::TextDontClip;
        painter.drawText(rect, qtFlags, shown);
        return;
    }
    painter.save();
    // Intersecting keeps whatever clip the caller had already set in force; replacing it could
    // paint outside that area.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, qtFlags, shown);
    painter.restore();
}
