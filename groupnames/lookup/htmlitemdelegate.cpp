/*
 * Paints and measures view items whose text is HTML. The style draws the item without its text,
 * and a QTextDocument then draws the text into the rectangle the style reserves for it.
 */
#include "groupnames/lookup/htmlitemdelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

void HtmlItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem options = option;
    initStyleOption(&options, index);
    QTextDocument document;
    document.setHtml(options.text);
    // The document already holds the text; left in the options, it would also be drawn by the
    // style, tags included.
    options.text.clear();
    QStyle* style = options.widget ? options.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &options, painter, options.widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &options, options.widget);
    QAbstractTextDocumentLayout::PaintContext context;
    const bool selected = options.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(textRect, options.palette.highlight());
    // The style options carry the model's foreground (the greyed subjects) as the text colour.
    context.palette.setColor(QPalette::Text, options.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->save();
    // The document draws from its own origin, so the painter is moved to the text's corner. The
    // clip is set after that and is therefore given relative to the corner.
    painter->translate(textRect.topLeft());
    painter->setClipRect(textRect.translated(-textRect.topLeft()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize HtmlItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem options = option;
    initStyleOption(&options, index);
    QTextDocument document;
    document.setHtml(options.text);
    // The width is set before the size is read, because wrapping decides the height.
    document.setTextWidth(options.rect.width());
    return QSize(static_cast<int>(document.idealWidth()), static_cast<int>(document.size().height()));
}
