#pragma once

#include <QMap>
#include <QString>

// The program's "key=value" lists: items separated by ",", key and value by "=". A writer
// spells "=" inside a key as "&equals;" and "," inside a value as "&comma;"; values are
// XML-escaped. An item that does not split into exactly one key and one value is ignored; a
// later item replaces an earlier one with the same key.
QMap<QString, QString> ParseKeyValueList(const QString& text);
