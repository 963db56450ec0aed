#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// One value of the section "Settings": how it is read at start-up and, for a value that is
// kept, how it is written back at exit. Each row works on the variable it was made for; a
// value that is missing reads as that variable's current value.
struct OptionRow {
    std::function<void(const QString& section)> load;
    std::function<void(const QString& section)> save; // empty for a value that is not kept
};

enum class WriteRule {
    Always,
    DeleteEmpty, // a text or number at its nothing state (empty, 0) is deleted
    Never,
};

OptionRow TextRow(const QString& name, QString& value, WriteRule rule);
// Read as true when not 0, written as 0 or 1.
OptionRow BoolRow(const QString& name, bool& value, WriteRule rule);
OptionRow IntRow(const QString& name, std::int32_t& value, WriteRule rule);
// A number outside first to last reads as 0.
OptionRow RangeRow(const QString& name, std::int32_t& value, std::int32_t first, std::int32_t last, WriteRule rule);
// A decimal number kept as text: a text that reads as 0 or less (letters read as 0) gives
// fallback; written with one decimal.
OptionRow SizeRow(const QString& name, float& value, float fallback);
// The first character of a text, character 0 for an empty one; not kept.
OptionRow CharRow(const QString& name, QChar& value);
// A fraction kept as a whole number of hundredths; not kept.
OptionRow PercentRow(const QString& name, double& value);
// A list kept as one text joined with the separator; an empty list deletes the value.
OptionRow ListRow(const QString& name, QStringList& value, QChar separator);

// The whole section, in the order the values are read and written, with the record's values
// in the options given.
class COptions;
std::vector<OptionRow> SettingsRows(COptions& options);
