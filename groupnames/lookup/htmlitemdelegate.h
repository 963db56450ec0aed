#pragma once

#include <QStyledItemDelegate>

// The lookup model marks its texts up in HTML (it knows which part matched); a plain
// delegate would show the tags, so this one lays the text out as a document.
class HtmlItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
