#pragma once

#include <QByteArray>

#include <cstdint>

class QRect;
class QWidget;

// The main window's placement and mode from one run to the next, kept in the profile section
// "Window State". The placement keeps the 44-byte record of the stored value, so that the
// value reads the same wherever it was written.

struct WindowPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Show commands of a placement and of the start-up.
constexpr std::uint32_t SW_SHOWNORMAL = 1;
constexpr std::uint32_t SW_SHOWMINIMIZED = 2;
constexpr std::uint32_t SW_SHOWMAXIMIZED = 3;
constexpr std::uint32_t SW_RESTORE = 9;

// A window's placement: show command, minimised and maximised positions and the rectangle of
// the window when shown normally. A length of 0 means there is none.
struct WINDOWPLACEMENT {
    std::uint32_t length = 0;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = 0;
    WindowPoint ptMinPosition;
    WindowPoint ptMaxPosition;
    WindowRect rcNormalPosition;
};

constexpr int kPlacementSize = 44;

// The record's bytes, all fields little-endian in the order above.
QByteArray PlacementToBytes(const WINDOWPLACEMENT& placement);
// False, and the placement untouched, unless the bytes are exactly one record long.
bool PlacementFromBytes(const QByteArray& bytes, WINDOWPLACEMENT& placement);

// The top-level window's placement now: maximised or minimised, and its rectangle when shown
// normally.
WINDOWPLACEMENT GetWindowPlacement(const QWidget* window);
// The placement's normal rectangle.
QRect NormalRect(const WINDOWPLACEMENT& placement);
// Gives the window the placement's normal rectangle; what it shows as is left to the caller.
void ApplyWindowPlacement(QWidget* window, const WINDOWPLACEMENT& placement);

// The process-wide window state.
struct WindowState {
    WINDOWPLACEMENT SavedPlacement;
    std::int32_t LastMode = 0;
};

WindowState& GetWindowState();

// "MainPlacement" is taken only when it is exactly one record long, else the saved placement
// is cleared; "LastMode" defaults to the last mode held.
void LoadWindowState();
// Always writes the record; "LastMode" unless it is 0.
void SaveWindowState();
