#pragma once

#include <QStringView>

#include <string>

// The order of QString::compare(..., Qt::CaseInsensitive), exactly: true when left sorts
// before right. Plain ASCII is folded here without calling into Qt, which keeps the indexes
// by key and by label cheap to build; from the first unit outside ASCII, Qt's comparison
// decides on the rest of both texts.
bool LessNoCase(QStringView left, QStringView right) noexcept;

// LessNoCase as the ordering of a container.
struct NoCaseTextLess {
    bool operator()(QStringView left, QStringView right) const noexcept { return LessNoCase(left, right); }
};

// A key for hashed look-ups without case: two texts get the same key exactly when neither is
// LessNoCase than the other. Each UTF-16 unit is folded as Qt's case-blind comparison folds
// it, a low surrogate as the whole character of its pair.
std::u32string NoCaseKey(QStringView text);
