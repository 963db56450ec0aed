#pragma once

#include <QString>

class CTheDocument;

namespace oleauto {
class Variant;
}

// A graphic field's value of the source copied for the target: the graphic it names, with its
// bitmaps and its source text, is added to the target, and the target's key for it returned.
// Empty for an empty value and for a graphic the source does not have.
QString CopyGraphicValue(CTheDocument& source, CTheDocument& target, const oleauto::Variant& value);
