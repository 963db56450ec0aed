#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeWidget>

class QMouseEvent;

// The program's plain tree control: one column of labelled items with lines and buttons,
// no header, the selection shown even while another window has the focus.
//
// The trees that move their items by dragging start the drag themselves: once something
// listens to itemDragged, the control tells it when the left button pressed on an item has
// moved the drag distance (the move goes no further), and it shows the item that a drag
// hovers over. A tree nobody listens to handles its mouse as any list does.
class CMyTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CMyTreeCtrl(QWidget* parent = nullptr);

    // The item shown as the target of the drag under way; none for null. Only one item at a
    // time carries the mark, and an item deleted meanwhile carries it no longer.
    void SetDropHighlight(QTreeWidgetItem* item);
    QTreeWidgetItem* GetDropHighlight() const;

signals:
    // The left button pressed on the item moved far enough to start a drag.
    void itemDragged(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPersistentModelIndex m_dropHighlight;
    QPoint m_pressPoint;
    QPersistentModelIndex m_pressItem;
};
