/*
 * Derives a name place's box test and bound key from its stored fields.
 */
#include "groupnames/models/groupnameface.h"

GroupNameFace::GroupNameFace(std::int32_t row, std::int32_t position)
    : row(row)
    , position(position)
{
}

bool GroupNameFace::hasBox() const
{
    return face.captureCX != 0.0 && face.captureCY != 0.0;
}

QString GroupNameFace::boundKey() const
{
    // The status decides: keys left in the fields after emptying do not count.
    switch (status) {
    case StatusRecognized:
        return recognizedKey;
    case StatusMatched:
        return matchedKey;
    default:
        return {};
    }
}
