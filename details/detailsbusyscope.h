#pragma once

// Sets a page's busy flag for the length of a change the page makes itself, so that the page
// passes over the events of that change, and clears it however the change ends.
class CDetailsBusyScope {
public:
    explicit CDetailsBusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~CDetailsBusyScope() { m_busy = false; }
    CDetailsBusyScope(const CDetailsBusyScope&) = delete;
    CDetailsBusyScope& operator=(const CDetailsBusyScope&) = delete;

private:
    bool& m_busy;
};
