#pragma once

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// What an import worker and its dialog share: three manual-reset events (stop, idle and the
// dialog's answer) and the calls the worker makes on the dialog's thread. A call is either
// posted (the worker goes on) or sent (the worker waits until the dialog ran it). Once the
// signals are closed, as the dialog goes, calls are dropped and no send waits any more. Held
// by a shared pointer, so that a queued call keeps them.
class ImportSignals : public std::enable_shared_from_this<ImportSignals> {
public:
    // The calls run while the receiver lives, on its thread.
    explicit ImportSignals(QObject* receiver);

    void SetStop();
    void ResetStop();
    bool IsStopped() const;

    void SetIdle();
    void ResetIdle();
    bool IsIdle() const;
    // Waits at most milliseconds for idle; whether it is set.
    bool WaitIdle(int milliseconds) const;

    void SetAnswer(int answer);
    void ResetAnswer();
    // Waits for the answer or the stop event, whichever comes first: true with the answer,
    // false when stopped (or closed).
    bool WaitForAnswer(int* answer) const;

    void Post(std::function<void()> call);
    void Send(std::function<void()> call);
    void Close();

private:
    QPointer<QObject> m_receiver;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    bool m_stop = false;
    bool m_idle = true;
    bool m_answered = false;
    int m_answer = 0;
    bool m_closed = false;
};
