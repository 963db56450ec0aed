/*
 * Key presses pass through a four-state machine that withholds whatever may be a scanned code.
 * eventFilter copies each press for processKey: true keeps the key from its receiver and restarts
 * the pause timer, false replays the queue before the present key goes on. Completed codes leave
 * the queue through raiseCode. The timer and the clock check both end in timeout, whichever
 * notices the pause first.
 */
#include "shell/barcodeeventfilter.h"

#include "shell/barcodeevents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

BarcodeEventFilter::BarcodeEventFilter(QApplication* receiver, EventSource& application,
                                       MonotonicClock clock)
    : m_receiver(receiver)
    , m_application(application)
    , m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kKeyInterval);
    connect(&m_timer, &QTimer::timeout, this, &BarcodeEventFilter::timeout);
}

BarcodeEventFilter::~BarcodeEventFilter() = default;

bool BarcodeEventFilter::eventFilter(QObject* object, QEvent* event)
{
    if (!m_enabled || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(object, event);

    // A keystroke after the pause has run out ends the attempt even when the timer has not
    // had its turn yet (a long command kept the event loop away).
    const auto now = m_clock();
    // The limit is exclusive: after a key at 1000 ms, one at 1150 still continues the code, one at
    // 1151 does not.
    if (m_state != Idle && now - m_lastKey > kKeyInterval)
        timeout();
    m_lastKey = now;

    const auto* key = static_cast<QKeyEvent*>(event);
    // Qt's event does not outlive its delivery, while a withheld key may be replayed later, so the
    // queue gets its own copy.
    auto entry = std::make_shared<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                             key->nativeScanCode(), key->nativeVirtualKey(),
                                             key->nativeModifiers(), key->text(),
                                             key->isAutoRepeat(), key->count());
    m_timer.stop();
    if (processKey(entry)) {
        m_timer.start();
        return true;
    }
    if (!m_queue.isEmpty())
        replayQueue();
    m_state = Idle;
    return false;
}

bool BarcodeEventFilter::processKey(const QueuedKey& entry)
{
    if (entry->text().isEmpty()) {
        // Shift and the like between the characters of a code belong to it.
        if (m_state == Idle)
            return false;
        m_queue.append(entry);
        return true;
    }
    const int key = entry->key();
    if (key == Qt::Key_Enter || key == Qt::Key_Return) {
        // Enter is never queued and ends a code only after a kind letter; "/%" and Enter count as
        // typing.
        if (m_state != ReadingData)
            return false;
        raiseCode(-1);
        m_state = Idle;
        return true;
    }
    switch (m_state) {
    case Idle:
        if (key != Qt::Key_Slash)
            return false;
        m_queue.append(entry);
        m_state = SlashSeen;
        return true;
    case SlashSeen:
        if (key != Qt::Key_Percent)
            return false;
        m_queue.append(entry);
        m_state = PrefixSeen;
        return true;
    // Special keys lie above 0xFFFF and could pass for a kind letter once cut to 16 bits.
    case PrefixSeen:
        // Qt's key codes of letters are the upper-case characters.
        if (key > 0xFFFF || BarcodeKindOf(static_cast<char16_t>(key)) == BarcodeKindNone)
            return false;
        m_queue.append(entry);
        m_state = ReadingData;
        return true;
    default:
        break;
    }
    m_queue.append(entry);
    const QString text = queuedText();
    // With "/%S12/%" queued the size is 7: raiseCode(5) sends "12" and leaves "/%" in the queue.
    if (text.size() >= 3 && text.endsWith(QLatin1String("/%"))) {
        // The scanner ran two codes together: the "/%" begins the next one.
        raiseCode(text.size() - 2);
        m_state = PrefixSeen;
    }
    return true;
}

QString BarcodeEventFilter::queuedText() const
{
    QString text;
    for (const auto& entry : m_queue)
        text += entry->text();
    return text;
}

void BarcodeEventFilter::raiseCode(int n)
{
    const QString text = queuedText();
    const QString code = n < 0 ? text : text.left(n);
    // The keys go before the event fires, so nothing a handler does finds the finished code still
    // queued.
    takeQueued(n);
    if (code.size() < 3)
        return;
    // The queued text may be "s" where the key code was "S", hence the folding.
    const int kind = BarcodeKindOf(code.at(2).toUpper().unicode());
    if (kind != BarcodeKindNone)
        RaiseBarcodeEvent(m_application, kind, code.mid(3));
}

void BarcodeEventFilter::takeQueued(int n)
{
    if (n < 0) {
        m_queue.clear();
        return;
    }
    // n counts characters, not entries: keys without text, such as Shift, are removed along the
    // way uncounted.
    int taken = 0;
    while (taken < n && !m_queue.isEmpty())
        taken += m_queue.takeFirst()->text().size();
}

void BarcodeEventFilter::replayQueue()
{
    // sendEvent runs the application's filters again; switched off, this one lets the replay
    // through and the queue does not grow under the loop.
    m_enabled = false;
    QObject* target = m_receiver ? m_receiver->focusWindow() : nullptr;
    if (!target && m_receiver) {
        // A widget window hands key presses to its focus widget; a bare widget does not.
        if (QWidget* window = QApplication::activeWindow())
            target = window->focusWidget() ? window->focusWidget() : window;
    }
    if (target) {
        for (const auto& entry : m_queue)
            QCoreApplication::sendEvent(target, entry.get());
    }
    m_queue.clear();
    m_enabled = true;
}

void BarcodeEventFilter::timeout()
{
    m_timer.stop();
    replayQueue();
    m_state = Idle;
}
