#pragma once

#include <cstdint>

class CTheDocumentImpl;

// Keeps the back end frozen for the guard's lifetime: an armed guard freezes at once and
// unfreezes with the same mode when it goes, also when the operation throws. Guards nest
// through the back end's freeze count.
class CFreezeGuard {
public:
    CFreezeGuard(CTheDocumentImpl* backEnd, std::int32_t mode = 0, bool armed = true);
    ~CFreezeGuard();
    CFreezeGuard(const CFreezeGuard&) = delete;
    CFreezeGuard& operator=(const CFreezeGuard&) = delete;

private:
    CTheDocumentImpl* const m_backEnd;
    const std::int32_t m_mode;
    const bool m_armed;
};
