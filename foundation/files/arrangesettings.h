#pragma once

#include <QRect>
#include <QString>

#include <utility>

// How the thumbnail view lays out its cells: a number of cells across and down, or, when
// locked, as many cells of a fixed size as fit.
struct ArrangeSettings {
    bool arrange = true;
    int across = 2;
    int down = 2;
    bool locked = false;
    int lockedWidth = 0;
    int lockedHeight = 0;

    // The cells (across, down) for the client rectangle, each at most its limit and at
    // least 1, stored back into the settings; (1, 1) when arranging is off.
    std::pair<int, int> GetLayout(const QRect& client, int limitAcross, int limitDown);
};

// The six values in the profile section, each named by the prefix and "Arrange", "NoAcross",
// "NoDown", "IsLocked", "LockedX", "LockedY"; a missing value keeps the current one. A locked
// size of 0 or less unlocks the view and makes both sizes 1.
void LoadArrangeSettings(ArrangeSettings& settings, const QString& section, const QString& prefix);
void SaveArrangeSettings(const ArrangeSettings& settings, const QString& section, const QString& prefix);
