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

// Recognises keyboard-wedge barcodes ("/%", a kind letter, the data, Enter; keystrokes at
// most 150 ms apart) in the key presses of every widget, holds their keystrokes back and
// raises one barcode event per code on the application's event source. Key presses that
// turn out not to belong to a code are given back to the focus window in the order they came,
// ahead of the key press that ended the attempt. Installed on the application.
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
