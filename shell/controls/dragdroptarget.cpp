#include "shell/controls/dragdroptarget.h"

#include "shell/controls/mousekeyflags.h"

#include <QDropEvent>
#include <QScopeGuard>
#include <QWidget>

namespace {

unsigned KeyState(const QDropEvent* event)
{
    unsigned state = MouseKeyFlags(event->mouseButtons(), event->keyboardModifiers());
    if (event->keyboardModifiers() & Qt::AltModifier)
        state |= MK_ALT;
    return state;
}

DROPEFFECT EffectsOf(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

// The action for the target's answer among those the source allows: the answer itself, or
// for a copy or a move the other of the two (else a link); a refused link stays refused.
Qt::DropAction AllowedAction(DROPEFFECT answer, Qt::DropActions possible)
{
    const DROPEFFECT allowed = EffectsOf(possible);
    const DROPEFFECT wanted = answer & ~DROPEFFECT_SCROLL;
    DROPEFFECT chosen = wanted & allowed;
    if (chosen == DROPEFFECT_NONE && wanted == DROPEFFECT_COPY)
        chosen = (allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : (allowed & DROPEFFECT_LINK);
    else if (chosen == DROPEFFECT_NONE && wanted == DROPEFFECT_MOVE)
        chosen = (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : (allowed & DROPEFFECT_LINK);
    if (chosen & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (chosen & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (chosen & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

CDragDropTarget::CMyOleDropTarget::CMyOleDropTarget(CDragDropTarget* holder)
    : m_holder(holder)
{
}

bool CDragDropTarget::CMyOleDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const unsigned keyState = KeyState(drag);
        DROPEFFECT answer = m_holder->OnDragScroll(window, keyState, drag->pos());
        if (!(answer & DROPEFFECT_SCROLL)) {
            answer = event->type() == QEvent::DragEnter
                ? m_holder->OnDragEnter(window, drag->mimeData(), keyState, drag->pos())
                : m_holder->OnDragOver(window, drag->mimeData(), keyState, drag->pos());
        }
        const Qt::DropAction action = AllowedAction(answer, drag->possibleActions());
        drag->setDropAction(action);
        // An ignored enter would end the drag here for good; the window keeps hearing of the
        // moves, and each move says whether a drop is welcome there.
        drag->setAccepted(action != Qt::IgnoreAction || event->type() == QEvent::DragEnter);
        return true;
    }
    case QEvent::DragLeave:
        m_holder->OnDragLeave(window);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const Qt::DropAction action = AllowedAction(
            m_holder->OnDragOver(window, drop->mimeData(), KeyState(drop), drop->pos()), drop->possibleActions());
        if (action == Qt::IgnoreAction) {
            m_holder->OnDragLeave(window);
            drop->ignore();
            return true;
        }
        // Qt names the source widget only of a drag that runs in this process. The flag is
        // cleared however the drop ends, so that a failing drop never lends its trust to the
        // next one from outside.
        m_holder->m_dropFromThisProgram = drop->source() != nullptr;
        const auto clearTrust = qScopeGuard([this] { m_holder->m_dropFromThisProgram = false; });
        const bool dropped = m_holder->OnDrop(window, drop->mimeData(), EffectsOf(action), drop->pos());
        if (dropped) {
            drop->setDropAction(action);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

CDragDropTarget::CDragDropTarget()
    : m_target(this)
{
}

CDragDropTarget::~CDragDropTarget() = default;

bool CDragDropTarget::Register(QWidget* window)
{
    if (m_registered)
        return true;
    if (!window)
        return false;
    window->setAcceptDrops(true);
    window->installEventFilter(&m_target);
    m_registered = true;
    return true;
}

bool CDragDropTarget::OnDrop(QWidget*, const QMimeData*, DROPEFFECT, const QPoint&)
{
    return false;
}

DROPEFFECT CDragDropTarget::OnDragEnter(QWidget*, const QMimeData*, unsigned, const QPoint&)
{
    return DROPEFFECT_NONE;
}

void CDragDropTarget::OnDragLeave(QWidget*)
{
}

DROPEFFECT CDragDropTarget::OnDragOver(QWidget*, const QMimeData*, unsigned, const QPoint&)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CDragDropTarget::OnDragScroll(QWidget*, unsigned, const QPoint&)
{
    return DROPEFFECT_NONE;
}
