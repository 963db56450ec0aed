#pragma once

#include "shell/monotonicclock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

class EventSource;
class QApplication;
class QKeyEvent;

// A wedge scanner types its codes like a very fast keyboard ("/%", a kind letter, the data,
// Enter, no more than 150 ms between keys), so the codes have to be fished out of the
// ordinary key stream. Sitting on the application, this filter withholds keys that could
// start a code and turns each complete one into a single barcode event. When a guess proves
// wrong, the withheld keys are replayed to the focus window first, in their original order,
// so that a user who happens to type "/%" loses nothing.
class BarcodeEventFilter : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kKeyInterval{150};

    BarcodeEventFilter(QApplication* receiver, EventSource& application,
                       MonotonicClock clock = SteadyClock());
    ~BarcodeEventFilter() override;

    bool eventFilter(QObject* object, QEvent* event) override;

    // Whether key presses are held back waiting for the next keystroke.
    bool IsWaiting() const { return m_timer.isActive(); }

public slots:
    // The pause after the last keystroke ran out: the held-back key presses go back.
    void timeout();

private:
    using QueuedKey = std::shared_ptr<QKeyEvent>;
    enum State { Idle, SlashSeen, PrefixSeen, ReadingData };

    bool processKey(const QueuedKey& entry);
    QString queuedText() const;
    void raiseCode(int n);
    void takeQueued(int n);
    void replayQueue();

    QApplication* m_receiver;
    EventSource& m_application;
    MonotonicClock m_clock;
    std::chrono::milliseconds m_lastKey{0};
    QTimer m_timer;
    QList<QueuedKey> m_queue;
    bool m_enabled = true;
    State m_state = Idle;
};
