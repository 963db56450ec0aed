/*
 * Watches a grid's viewport through an event filter and turns Qt's drag events into calls on the
 * grid. Register must come first; until then, and after Revoke, events pass through untouched. The
 * grid's answer decides whether an event is accepted and, for enter and move, which drop action is
 * set. The grid is only pointed to, not owned.
 */
#include "shell/controls/griddroptarget.h"

#include "shell/controls/gridctrl.h"
#include "shell/controls/mousekeyflags.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

bool CGridDropTarget::Register(CGridCtrl* grid)
{
    // A second call changes nothing, even with another grid; Revoke has to come between.
    if (m_registered || !grid)
        return m_registered;
    m_grid = grid;
    grid->viewport()->setAcceptDrops(true);
    grid->viewport()->installEventFilter(this);
    m_registered = true;
    return true;
}

void CGridDropTarget::Revoke()
{
    if (!m_registered)
        return;
    m_registered = false;
    m_grid->viewport()->removeEventFilter(this);
    m_grid->viewport()->setAcceptDrops(false);
}

bool CGridDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    // m_registered is tested first, so m_grid is not touched before Register has set it.
    if (!m_registered || watched != m_grid->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // The grid is told about the drag even if it is refused below. The action set here may be
        // Qt::IgnoreAction on an accepted event.
        const Qt::DropAction action = m_grid->OnDragEnter(
            enter->mimeData(), MouseKeyFlags(enter->mouseButtons(), enter->keyboardModifiers()), enter->pos());
        // The drag is followed over the whole grid while it carries text, so that it can
        // move on from a cell that refuses it to one that takes it.
        if (m_grid->DragDropEnabled && enter->mimeData() && enter->mimeData()->hasText()) {
            enter->setDropAction(action);
            enter->accept();
        } else {
            enter->ignore();
        }
        return true;
    }
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction action = m_grid->OnDragOver(
            move->mimeData(), MouseKeyFlags(move->mouseButtons(), move->keyboardModifiers()), move->pos());
        // Refusing a move affects only the present position; later moves are asked about afresh.
        if (action == Qt::IgnoreAction) {
            move->ignore();
        } else {
            move->setDropAction(action);
            move->accept();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_grid->OnDragLeave();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (m_grid->OnDrop(drop->mimeData(), drop->dropAction(), drop->pos()))
            drop->accept();
        else
            drop->ignore();
        // True marks the event as handled, so the viewport itself does not see it, whether the
        // drop was taken or not.
        return true;
    }
    default:
        return false;
    }
}
