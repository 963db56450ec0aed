/*
 * Keeps the main window's placement and last mode between runs. One shared WindowState record is
 * filled from the profile at start-up and written back at exit; the code between works on that
 * record, not on the profile. The placement is stored as a fixed-size block of little-endian
 * words, and the other functions convert between that record and a Qt widget's geometry.
 */
#include "mainframe/windowstate.h"

#include "registry/profile.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <QtEndian>

#include <array>

namespace {

const QString kSection = QStringLiteral("Window State");
const QString kPlacementValue = QStringLiteral("MainPlacement");
const QString kLastModeValue = QStringLiteral("LastMode");

// The record's fields as eleven 32-bit words.
std::array<std::uint32_t, 11> Words(const WINDOWPLACEMENT& p)
{
    // The cast keeps the bit pattern, so a coordinate of -1 is stored as 0xFFFFFFFF and comes back
    // as -1.
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return {p.length,
            p.flags,
            p.showCmd,
            u(p.ptMinPosition.x),
            u(p.ptMinPosition.y),
            u(p.ptMaxPosition.x),
            u(p.ptMaxPosition.y),
            u(p.rcNormalPosition.left),
            u(p.rcNormalPosition.top),
            u(p.rcNormalPosition.right),
            u(p.rcNormalPosition.bottom)};
}

} // namespace

QByteArray PlacementToBytes(const WINDOWPLACEMENT& placement)
{
    QByteArray bytes(kPlacementSize, '\0');
    const auto words = Words(placement);
    // Word i starts at byte 4 * i: the normal rectangle's left edge, word 7, takes bytes 28 to 31.
    // PlacementFromBytes reads by the same indexes, so the two must change together.
    for (std::size_t i = 0; i < words.size(); ++i)
        qToLittleEndian(words[i], bytes.data() + 4 * i);
    return bytes;
}

bool PlacementFromBytes(const QByteArray& bytes, WINDOWPLACEMENT& placement)
{
    // Checked before anything is written: a block of another size, an empty one included, leaves
    // the caller's record untouched.
    if (bytes.size() != kPlacementSize)
        return false;
    const auto word = [&bytes](int index) { return qFromLittleEndian<std::uint32_t>(bytes.constData() + 4 * index); };
    const auto signedWord = [&word](int index) { return static_cast<std::int32_t>(word(index)); };
    placement.length = word(0);
    placement.flags = word(1);
    placement.showCmd = word(2);
    placement.ptMinPosition = {signedWord(3), signedWord(4)};
    placement.ptMaxPosition = {signedWord(5), signedWord(6)};
    placement.rcNormalPosition = {signedWord(7), signedWord(8), signedWord(9), signedWord(10)};
    return true;
}

WINDOWPLACEMENT GetWindowPlacement(const QWidget* window)
{
    WINDOWPLACEMENT placement;
    placement.length = kPlacementSize;
    if (window->isMaximized())
        placement.showCmd = SW_SHOWMAXIMIZED;
    else if (window->isMinimized())
        placement.showCmd = SW_SHOWMINIMIZED;
    else
        placement.showCmd = SW_SHOWNORMAL;
    // The system keeps no minimised or maximised position of its own here.
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {-1, -1};
    // For a maximised window this is the rectangle it returns to when restored, not the one it
    // fills now.
    const QRect normal = window->normalGeometry();
    // Right and bottom lie one past the last pixel: left 100 and width 800 give 900, where
    // QRect::right() would give 899. NormalRect relies on this when it subtracts to get the size
    // back.
    placement.rcNormalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                  normal.top() + normal.height()};
    return placement;
}

QRect NormalRect(const WINDOWPLACEMENT& placement)
{
    const WindowRect& r = placement.rcNormalPosition;
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void ApplyWindowPlacement(QWidget* window, const WINDOWPLACEMENT& placement)
{
    // Only the normal rectangle is applied; showCmd is left to whoever shows the window.
    window->setGeometry(NormalRect(placement));
}

WindowState& GetWindowState()
{
    static WindowState state;
    return state;
}

void LoadWindowState()
{
    WindowState& state = GetWindowState();
    QByteArray bytes;
    GetProfileBinary(kSection, kPlacementValue, bytes);
    if (!PlacementFromBytes(bytes, state.SavedPlacement))
        state.SavedPlacement = WINDOWPLACEMENT{};
    // The value already in the record serves as the default when the profile has none.
    state.LastMode = GetProfileInt(kSection, kLastModeValue, state.LastMode);
}

void SaveWindowState()
{
    const WindowState& state = GetWindowState();
    WriteProfileBinary(kSection, kPlacementValue, PlacementToBytes(state.SavedPlacement));
    if (state.LastMode != 0)
        WriteProfileInt(kSection, kLastModeValue, state.LastMode);
}
