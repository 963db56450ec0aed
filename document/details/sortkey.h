#pragma once

#include <QString>

// A key that a plain character comparison puts in the order people expect: "Room 9" before
// "Room 10", numbered names before unnumbered ones and empty names first. Padding the leading
// number to a fixed width is what lets a database or a list sort these keys as text.
QString MakeSortKey(const QString& text, const QString& second, const QString& third);
