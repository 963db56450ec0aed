#pragma once

#include <QStringView>

// The order of QString::compare(..., Qt::CaseInsensitive), exactly: true when left sorts
// before right. Plain ASCII is folded here without calling into Qt, which keeps the indexes
// by key and by label cheap to build; from the first unit outside ASCII, Qt's comparison
// decides on the rest of both texts.
bool LessNoCase(QStringView left, QStringView right) noexcept;

// LessNoCase as the ordering of a container.
struct NoCaseTextLess {
    bool operator()(QStringView left, QStringView right) const noexcept { return LessNoCase(left, right); }
};
