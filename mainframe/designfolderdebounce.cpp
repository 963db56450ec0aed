#include "mainframe/designfolderdebounce.h"

#include <QMetaObject>

#include <utility>

DesignFolderDebounce::DesignFolderDebounce()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultDelay);
    // The rescan is queued rather than run in the timer's call, so that it comes after what
    // the event loop holds already, as a posted message would.
    connect(&m_timer, &QTimer::timeout, this,
            [this] { QMetaObject::invokeMethod(this, OnDesignFoldersChanged, Qt::QueuedConnection); });
    m_previous = SetDesignFoldersChangedHandler([this] { Restart(); });
}

DesignFolderDebounce::~DesignFolderDebounce()
{
    SetDesignFoldersChangedHandler(std::move(m_previous));
}

void DesignFolderDebounce::SetDelay(std::chrono::milliseconds delay)
{
    m_timer.setInterval(delay);
}

void DesignFolderDebounce::Restart()
{
    m_timer.start();
}
