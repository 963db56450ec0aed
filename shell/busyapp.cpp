/*
 * Nested busy levels share one progress dialog, held in a single static state. The first CBusyApp
 * builds the dialog and disables the main window; the last one to end undoes both. Levels form a
 * stack whose destructor pops the top, so objects must end in reverse order of their creation. The
 * setters work on the shared dialog and need an open level.
 */
#include "shell/busyapp.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// The text is the level's own, but the three numbers are the bar as the level found it. If an
// outer level stands at 40 of 100 and an inner one counts to 5, the inner one's end brings back 40
// of 100.
struct BusyLevel {
    QString text;
    int minimum;
    int maximum;
    int value;
};

struct BusyState {
    QPointer<QWidget> mainWindow;
    std::function<void(bool)> setFrameDisabled;
    MonotonicClock clock = SteadyClock();

    // The dialog's parent: a window of its own at the main window's place, never shown, so that
    // the dialog stays usable while the main window is disabled.
    std::unique_ptr<QWidget> hostWidget;
    std::unique_ptr<QProgressDialog> dialog;
    bool mainWindowWasDisabled = false;
    int depth = 0;
    std::vector<BusyLevel> levels;
    std::chrono::milliseconds began{0};
    std::chrono::milliseconds delay{0};
};

BusyState& State()
{
    static BusyState state;
    return state;
}

void RepaintMainWindow()
{
    BusyState& s = State();
    if (s.mainWindow && s.mainWindow->isVisible())
        s.mainWindow->repaint();
}

// The dialog's own show timer runs on real time only; this shows it by the busy clock too.
void ShowWhenDue()
{
    // forceShow is a protected slot of QProgressDialog, so it is invoked by name.
    BusyState& s = State();
    if (s.dialog && !s.dialog->isVisible() && s.clock() - s.began >= s.delay)
        QMetaObject::invokeMethod(s.dialog.get(), "forceShow");
}

void BeginOutermostLevel(int delay)
{
    BusyState& s = State();
    s.hostWidget = std::make_unique<QWidget>(nullptr, Qt::Window);
    if (s.mainWindow)
        s.hostWidget->setGeometry(s.mainWindow->frameGeometry());
    // Read before the window is disabled below; afterwards it would always be true and the window
    // would stay disabled at the end.
    s.mainWindowWasDisabled = s.mainWindow && !s.mainWindow->isEnabled();
    if (s.mainWindow)
        s.mainWindow->setEnabled(false);

    s.dialog = std::make_unique<QProgressDialog>(s.hostWidget.get());
    s.dialog->setWindowFlags(s.dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    s.dialog->setWindowModality(Qt::WindowModal);
    // Otherwise reaching the maximum, as with SetPercent(100), would reset and hide the dialog
    // while levels are still open.
    s.dialog->setAutoReset(false);
    s.dialog->setAutoClose(false);
    s.dialog->setMinimumDuration(delay * 1000);
    s.dialog->setRange(0, 0);
    s.began = s.clock();
    s.delay = std::chrono::seconds(delay);

    if (s.setFrameDisabled)
        s.setFrameDisabled(true);
}

void EndOutermostLevel()
{
    BusyState& s = State();
    if (s.setFrameDisabled)
        s.setFrameDisabled(false);
    // The dialog is a child of hostWidget: were the host destroyed first, it would delete the
    // dialog that this pointer also owns.
    s.dialog.reset();
    if (s.mainWindow)
        s.mainWindow->setEnabled(!s.mainWindowWasDisabled);
    s.hostWidget.reset();
}

} // namespace

CBusyApp::CBusyApp(const TextOrId& text, int delay)
{
    BusyState& s = State();
    // Only the outermost level's delay counts; a nested one is ignored.
    if (s.depth++ == 0)
        BeginOutermostLevel(delay);
    s.levels.push_back({LoadTextOrId(text), s.dialog->minimum(), s.dialog->maximum(), s.dialog->value()});
    Refresh();
    RepaintMainWindow();
}

CBusyApp::~CBusyApp()
{
    BusyState& s = State();
    const BusyLevel level = s.levels.back();
    s.levels.pop_back();
    s.dialog->setRange(level.minimum, level.maximum);
    s.dialog->setValue(level.value);
    // Needs the dialog, so it runs before the depth can fall to 0.
    Refresh();
    if (--s.depth == 0)
        EndOutermostLevel();
    RepaintMainWindow();
}

void CBusyApp::SetMessage(const TextOrId& text)
{
    State().levels.back().text = LoadTextOrId(text);
    Refresh();
}

void CBusyApp::SetPercent(int value)
{
    BusyState& s = State();
    s.dialog->setRange(0, 100);
    s.dialog->setValue(value);
    ShowWhenDue();
}

bool CBusyApp::IsCancelled()
{
    return State().dialog->wasCanceled();
}

void CBusyApp::SetProgressRange(int n)
{
    State().dialog->setRange(0, n);
}

void CBusyApp::SetProgressValue(int v)
{
    // For a modal dialog Qt's setValue may process events, so other code can run before it
    // returns.
    State().dialog->setValue(v);
    ShowWhenDue();
}

void CBusyApp::Refresh()
{
    BusyState& s = State();
    QStringList lines;
    for (const BusyLevel& level : s.levels)
        lines.append(level.text);
    s.dialog->setLabelText(lines.join(u'\n'));
    ShowWhenDue();
    // One pass: repaints, the dialog's show timer and clicks on Cancel get their turn.
    QEventLoop loop;
    loop.processEvents(QEventLoop::AllEvents);
}

// Change it only between busy periods: the end re-enables the window stored then, not the one
// disabled at the start.
void SetBusyMainWindow(QWidget* mainWindow)
{
    State().mainWindow = mainWindow;
}

void SetBusyFrameDisabler(std::function<void(bool disabled)> setFrameDisabled)
{
    State().setFrameDisabled = std::move(setFrameDisabled);
}

// A change during a busy period would measure the delay with a start time from the old clock.
void SetBusyClock(MonotonicClock clock)
{
    State().clock = std::move(clock);
}

// Null while no level is open.
QProgressDialog* BusyDialog()
{
    return State().dialog.get();
}
