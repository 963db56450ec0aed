/*
 * An event filter, owned by the watched widget, runs a stored callback on each resize event and
 * then lets the event go on.
 */
#include "shell/controls/resizefollower.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

// Owned by the widget it watches, so that it goes with it.
class ResizeFollower : public QObject {
public:
    ResizeFollower(QWidget& widget, std::function<void()> onResize)
        : QObject(&widget)
        , m_onResize(std::move(onResize))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget already has its new size here, though its own resizeEvent has yet to run.
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

void FollowResize(QWidget& widget, std::function<void()> onResize)
{
    widget.installEventFilter(new ResizeFollower(widget, std::move(onResize)));
}
