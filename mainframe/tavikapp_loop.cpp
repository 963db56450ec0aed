// The application object: the event loop, idle passes, the event filter and its events.

#include "mainframe/tavikapp.h"

#include "mainframe/mainframegroup.h"

#include "document/settings/appevents.h"
#include "shell/splashwnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr int kIdleInterval = 250; // ms

// Posted to ask for another idle pass as soon as the queue is empty again.
const QEvent::Type kIdleKick = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

int CTavikApp::Run()
{
    CreateQtApplication();
    // A main window that closed before the loop began has ended the run already.
    const int result = m_mainWnd && !m_mainWnd->IsDestroyed() ? QCoreApplication::exec() : 0;
    DestroyMainWindow();
    const int exitResult = ExitInstance();
    return result != 0 ? result : exitResult;
}

bool CTavikApp::OnIdle(long)
{
    IdleTimeEvent event;
    FireEvent(event);
    m_idleTimer.start(kIdleInterval);
    return event.MoreIdle;
}

void CTavikApp::OnQueueEmpty()
{
    // An idle pass that itself waits for events (a dialog, say) starts no pass of its own.
    if (m_inIdle)
        return;
    m_inIdle = true;
    const bool more = OnIdle(m_idleCount);
    m_inIdle = false;
    if (more) {
        ++m_idleCount;
        QCoreApplication::postEvent(this, new QEvent(kIdleKick));
    } else {
        m_idleCount = 0;
    }
}

bool CTavikApp::event(QEvent* event)
{
    if (event->type() == kIdleKick)
        return true;
    return QObject::event(event);
}

bool CTavikApp::eventFilter(QObject* watched, QEvent* event)
{
    return PreTranslateMessage(watched, event);
}

bool CTavikApp::PreTranslateMessage(QObject* receiver, QEvent* event)
{
    // A press while the splash is up only takes the splash down.
    if (CSplashWnd::PreTranslateAppMessage(event))
        return true;
    // The accelerator keys of the main frame, for keys meant for it or any window inside it.
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType() || !m_mainWnd)
        return false;
    if (static_cast<QWidget*>(receiver)->window() != m_mainWnd.get())
        return false;
    return m_mainWnd->PreTranslateMessage(static_cast<QKeyEvent*>(event));
}

bool CTavikApp::PumpMessage()
{
    QCoreApplication::processEvents();
    return true;
}

void CTavikApp::FireEvent(Event& event)
{
    Fire(event);
}

bool CTavikApp::QueryExit()
{
    ExitingEvent event;
    FireEvent(event);
    return !event.Veto;
}
