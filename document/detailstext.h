#pragma once

#include <QLatin1String>
#include <QString>

class DetailFields;
class DetailValues;

// The template of the default label, for objects that have no name format of their own.
inline constexpr QLatin1String kDefaultDetailsLabel("@<>[, ]");

// The template with an object's detail values written in, as display names and labels are
// built. The template "@<>[, ]" stands for the default label: the name, then every field's
// value in list order, each after ", " once the text is not empty. Any other template is
// copied with these forms replaced: "@@" by "@", "{{" by "{"; "@name", "@<name>" and
// "@\"name\"" by the value of the name token (ExpandNameToken, the quoted forms taking name
// as a plain field name; "name" and "key" give the name and key texts when given), or by
// nothing when the token names nothing or has no value; "{condition|then|else}" by the
// expanded then-part when the expanded condition is not empty, else by the expanded
// else-part. Never fails on the template's content.
QString ExpandDetailsText(const QString& pattern, const DetailFields& fields, const DetailValues& values,
                          const QString* name = nullptr, const QString* key = nullptr);
