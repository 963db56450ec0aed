#pragma once

#include <QPointer>
#include <QWidget>

// Disables a window for the guard's lifetime and enables it again when the guard goes, also
// when the operation throws, unless it was already disabled when the guard was made: nested
// guards leave the window as they found it. Without a window the guard does nothing.
class CWindowDisabler {
public:
    explicit CWindowDisabler(QWidget* window);
    ~CWindowDisabler();
    CWindowDisabler(const CWindowDisabler&) = delete;
    CWindowDisabler& operator=(const CWindowDisabler&) = delete;

private:
    // A window destroyed during the operation is not touched afterwards.
    QPointer<QWidget> m_window;
    bool m_wasDisabled;
};
