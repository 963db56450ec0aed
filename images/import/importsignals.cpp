/*
 * Keeps an import's shared flags under one mutex and wakes its waits through one condition
 * variable, so each wait checks its own condition again after a notification. Post and Send queue
 * their calls on the application object's thread and look at the receiver there. Both use
 * shared_from_this, so the object must already be held by a shared pointer.
 */
#include "images/import/importsignals.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <memory>

ImportSignals::ImportSignals(QObject* receiver)
    : m_receiver(receiver)
{
}

void ImportSignals::SetStop()
{
    const std::lock_guard lock(m_lock);
    m_stop = true;
    m_changed.notify_all();
}

void ImportSignals::ResetStop()
{
    const std::lock_guard lock(m_lock);
    m_stop = false;
}

bool ImportSignals::IsStopped() const
{
    const std::lock_guard lock(m_lock);
    return m_stop;
}

void ImportSignals::SetIdle()
{
    const std::lock_guard lock(m_lock);
    m_idle = true;
    m_changed.notify_all();
}

void ImportSignals::ResetIdle()
{
    const std::lock_guard lock(m_lock);
    m_idle = false;
}

bool ImportSignals::IsIdle() const
{
    const std::lock_guard lock(m_lock);
    return m_idle;
}

bool ImportSignals::WaitIdle(int milliseconds) const
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_idle; });
}

void ImportSignals::SetAnswer(int answer)
{
    const std::lock_guard lock(m_lock);
    m_answer = answer;
    m_answered = true;
    m_changed.notify_all();
}

// Must run before a new question is put, or WaitForAnswer returns at once with the old answer.
void ImportSignals::ResetAnswer()
{
    const std::lock_guard lock(m_lock);
    m_answered = false;
}

bool ImportSignals::WaitForAnswer(int* answer) const
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_stop || m_answered || m_closed; });
    // Stop and close win over an answer already set, and *answer is then left untouched.
    if (m_stop || m_closed)
        return false;
    *answer = m_answer;
    return true;
}

void ImportSignals::Post(std::function<void()> call)
{
    // The receiver is looked at on its own thread only, where it cannot go meanwhile.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [self = shared_from_this(), call = std::move(call)] {
        if (self->m_receiver)
            call();
    }, Qt::QueuedConnection);
}

// Must not be called on the application's thread: the wait would block the very thread that has to
// run the call.
void ImportSignals::Send(std::function<void()> call)
{
    {
        const std::lock_guard lock(m_lock);
        if (m_closed)
            return;
    }
    // The flag is shared because Close can end the wait first; the queued call may then set it
    // after Send has returned.
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [self = shared_from_this(), done, call = std::move(call)] {
        if (self->m_receiver)
            call();
        const std::lock_guard lock(self->m_lock);
        *done = true;
        self->m_changed.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [&] { return *done || m_closed; });
}

void ImportSignals::Close()
{
    const std::lock_guard lock(m_lock);
    m_closed = true;
    m_changed.notify_all();
}
