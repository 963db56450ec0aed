#pragma once

#include <QString>
#include <QStringView>

// Keys for built-in properties that may be given wherever a field name is expected (by the
// user, by an import). The braces are there so that they do not clash with the names users
// give their detail fields.
namespace SpecialFieldKey {

inline constexpr QStringView Name = u"{name}";
inline constexpr QStringView Key = u"{key}";
inline constexpr QStringView Tag = u"{tag}";
inline constexpr QStringView Label = u"{label}";
// The number and the tag of the matched (primary) image.
inline constexpr QStringView ImageNo = u"{image:no}";
inline constexpr QStringView ImageTag = u"{image:tag}";
inline constexpr QStringView Height = u"{height}";
inline constexpr QStringView RelativeHeight = u"{relative-height}";
inline constexpr QStringView Sort = u"{sort}";
// The name prefix and suffix of a group name.
inline constexpr QStringView Prefix = u"{prefix}";
inline constexpr QStringView Suffix = u"{suffix}";

} // namespace SpecialFieldKey

// Whether a sort key that is no detail field's name is one the subject and family sort orders
// accept: "{label}", "{image:tag}", "{image:no}", "{height}", "{relative-height}" or
// "{sort}", spelt exactly so.
bool IsSortOrderToken(QStringView key);
