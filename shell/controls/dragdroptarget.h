#pragma once

#include "shell/controls/dropeffect.h"

#include <QObject>

class QMimeData;
class QPoint;
class QWidget;

// Lets a window class take drops through plain virtuals of its own: the class derives from
// CDragDropTarget besides its widget base, overrides the operations it needs and registers
// its window once. Points are in the window's coordinates; key states are MK_ flags (with
// MK_ALT); the data object is the dragged data, each registered format under its MIME type
// (clipboardformat.h).
//
// As with drop targets everywhere, the window hears of every move while something is dragged
// over it, whatever it answered before, and a drop is first checked once more with
// OnDragOver: a refused drop ends with OnDragLeave instead of OnDrop. Before each enter and
// move OnDragScroll is asked; an answer with DROPEFFECT_SCROLL stands for that position.
// Answers are narrowed to what the source allows (a copy becomes a move, or a move a copy,
// when only the other is allowed).
class CDragDropTarget {
public:
    CDragDropTarget();
    virtual ~CDragDropTarget();
    CDragDropTarget(const CDragDropTarget&) = delete;
    CDragDropTarget& operator=(const CDragDropTarget&) = delete;

    // Makes the window take drops through this object; once that succeeded later calls do
    // nothing, after a failure (no window) the next call tries again. For a scroll area,
    // register the viewport, which receives the drag events. Returns whether registered.
    bool Register(QWidget* window);

    // The defaults refuse: no drop, no effect, no scrolling.
    virtual bool OnDrop(QWidget* window, const QMimeData* dataObject, DROPEFFECT dropEffect, const QPoint& point);
    virtual DROPEFFECT OnDragEnter(QWidget* window, const QMimeData* dataObject, unsigned keyState, const QPoint& point);
    virtual void OnDragLeave(QWidget* window);
    virtual DROPEFFECT OnDragOver(QWidget* window, const QMimeData* dataObject, unsigned keyState, const QPoint& point);
    virtual DROPEFFECT OnDragScroll(QWidget* window, unsigned keyState, const QPoint& point);

protected:
    // While OnDrop runs: whether the drag began in a window of this program. Data dropped
    // from another program says what it likes, so only this program's own drags are trusted
    // with what they name of their source.
    bool IsDropFromThisProgram() const { return m_dropFromThisProgram; }

private:
    // Turns the drag events of the registered window into the holder's operations.
    class CMyOleDropTarget : public QObject {
    public:
        explicit CMyOleDropTarget(CDragDropTarget* holder);

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        CDragDropTarget* const m_holder;
    };

    CMyOleDropTarget m_target;
    bool m_registered = false;
    bool m_dropFromThisProgram = false;
};
