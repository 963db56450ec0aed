#include "foundation/files/arrangesettings.h"

#include "registry/profile.h"

#include <algorithm>

namespace {

int Limited(int cells, int limit)
{
    cells = std::min(cells, limit);
    return cells <= 0 ? 1 : cells;
}

} // namespace

std::pair<int, int> ArrangeSettings::GetLayout(const QRect& client, int limitAcross, int limitDown)
{
    if (locked && lockedWidth > 0 && lockedHeight > 0) {
        across = client.width() / lockedWidth;
        down = client.height() / lockedHeight;
    }
    across = Limited(across, limitAcross);
    down = Limited(down, limitDown);
    return arrange ? std::pair(across, down) : std::pair(1, 1);
}

void LoadArrangeSettings(ArrangeSettings& settings, const QString& section, const QString& prefix)
{
    settings.arrange = GetProfileInt(section, prefix + QStringLiteral("Arrange"), settings.arrange ? 1 : 0) == 1;
    settings.across = GetProfileInt(section, prefix + QStringLiteral("NoAcross"), settings.across);
    settings.down = GetProfileInt(section, prefix + QStringLiteral("NoDown"), settings.down);
    settings.locked = GetProfileInt(section, prefix + QStringLiteral("IsLocked"), settings.locked ? 1 : 0) != 0;
    settings.lockedWidth = GetProfileInt(section, prefix + QStringLiteral("LockedX"), settings.lockedWidth);
    settings.lockedHeight = GetProfileInt(section, prefix + QStringLiteral("LockedY"), settings.lockedHeight);
    if (settings.lockedWidth <= 0 || settings.lockedHeight <= 0) {
        settings.lockedWidth = 1;
        settings.lockedHeight = 1;
        settings.locked = false;
    }
}

void SaveArrangeSettings(const ArrangeSettings& settings, const QString& section, const QString& prefix)
{
    WriteProfileInt(section, prefix + QStringLiteral("Arrange"), settings.arrange ? 1 : 0);
    WriteProfileInt(section, prefix + QStringLiteral("NoAcross"), settings.across);
    WriteProfileInt(section, prefix + QStringLiteral("NoDown"), settings.down);
    WriteProfileInt(section, prefix + QStringLiteral("IsLocked"), settings.locked ? 1 : 0);
    WriteProfileInt(section, prefix + QStringLiteral("LockedX"), settings.lockedWidth);
    WriteProfileInt(section, prefix + QStringLiteral("LockedY"), settings.lockedHeight);
}
