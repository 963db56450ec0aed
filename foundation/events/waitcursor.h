#pragma once

// Shows the wait cursor for as long as it lives, where there is a screen to show it on (a
// program without a GUI application shows nothing).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_shown;
};
