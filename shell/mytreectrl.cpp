#include "shell/mytreectrl.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSignalBlocker>

CMyTreeCtrl::CMyTreeCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
}

QTreeWidgetItem* CMyTreeCtrl::GetDropHighlight() const
{
    return m_dropHighlight.isValid() ? itemFromIndex(m_dropHighlight) : nullptr;
}

void CMyTreeCtrl::SetDropHighlight(QTreeWidgetItem* item)
{
    QTreeWidgetItem* shown = GetDropHighlight();
    if (item == shown)
        return;
    // The highlight is no change of a name: the tree's change signal stays quiet.
    const QSignalBlocker quiet(this);
    if (shown)
        shown->setBackground(0, QBrush());
    m_dropHighlight = item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
    if (item)
        item->setBackground(0, palette().brush(QPalette::Highlight));
}

void CMyTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->pos();
    QTreeWidgetItem* item = event->button() == Qt::LeftButton ? itemAt(event->pos()) : nullptr;
    m_pressItem = item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
    QTreeWidget::mousePressEvent(event);
}

void CMyTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Only a tree whose owner starts drags itself takes the move over; any other keeps the
    // list's own handling of a held button, such as the selection following the mouse.
    static const QMetaMethod dragged = QMetaMethod::fromSignal(&CMyTreeCtrl::itemDragged);
    if (isSignalConnected(dragged) && m_pressItem.isValid() && (event->buttons() & Qt::LeftButton)
        && (event->pos() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        QTreeWidgetItem* item = itemFromIndex(m_pressItem);
        m_pressItem = QPersistentModelIndex();
        emit itemDragged(item);
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CMyTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressItem = QPersistentModelIndex();
    QTreeWidget::mouseReleaseEvent(event);
}
