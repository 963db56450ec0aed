#pragma once

#include <QString>

#include <cstdint>

// Merges an incoming text into the target's by the merge mode: 0 takes it into an empty
// target, 1 always, 2 when the target is empty and the incoming text is not, 3 whenever the
// incoming text is not empty; any other mode leaves the target. True when the target changed.
bool MergeText(std::int32_t mode, QString& target, const QString& incoming);
