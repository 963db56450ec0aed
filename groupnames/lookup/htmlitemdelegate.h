#pragma once

#include <QStyledItemDelegate>

// Draws each cell's text as rich text, so that highlighted matches and italic folder names
// show as such.
class HtmlItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
