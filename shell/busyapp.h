#pragma once

#include "shell/monotonicclock.h"
#include "shell/progress.h"

#include <functional>

class QProgressDialog;
class QWidget;

// Marks the whole application busy for as long as it lives: the outermost one disables the
// main window and the frame's menus and panes and prepares a window-modal progress dialog
// that shows only when the work lasts longer than the delay. Busy objects nest, each adding
// one line under the enclosing one's text; when one ends, the enclosing progress comes back as
// it was. Busy objects end in the reverse order of their creation. User-interface thread only.
class CBusyApp : public CProgress {
public:
    // The delay, in seconds, counts only for the outermost busy object.
    explicit CBusyApp(const TextOrId& text, int delay = 1);
    ~CBusyApp() override;
    CBusyApp(const CBusyApp&) = delete;
    CBusyApp& operator=(const CBusyApp&) = delete;

    // Replaces the innermost line.
    void SetMessage(const TextOrId& text) override;
    // Sets the range to 0..100 and the value.
    void SetPercent(int value) override;
    // True from the user's cancel until the outermost busy object ends.
    bool IsCancelled() override;

    void SetProgressRange(int n);
    void SetProgressValue(int v);

private:
    static void Refresh();
};

// Hooks the main frame sets at start-up: the window the busy objects disable and centre their
// dialog over, and the frame's own disabling of its menus, panes and accelerators.
void SetBusyMainWindow(QWidget* mainWindow);
void SetBusyFrameDisabler(std::function<void(bool disabled)> setFrameDisabled);
// The clock that times the delay; the steady clock unless a test sets its own.
void SetBusyClock(MonotonicClock clock);

// The progress dialog while the application is busy, null when idle.
QProgressDialog* BusyDialog();
