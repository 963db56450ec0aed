/*
 * Loads and saves the row-name options through QSettings and keeps one copy in memory for the
 * process. options() fills that copy on its first call and answers from it afterwards; setOptions
 * writes the settings and then updates the copy. The read and write functions must agree on keys
 * and encodings, because each undoes the other.
 */
#include "groupnames/rownames/groupnamesrownames.h"

#include "foundation/files/qtsettings.h"
#include "groupnames/models/groupnameslog.h"

#include <QSettings>

#include <optional>

namespace {

// Read on first use and kept for the run: titling rows must not go to the disk each time.
std::optional<RowNamesOptions>& ProcessOptions()
{
    // Empty means not read yet, which differs from a record that holds the defaults.
    static std::optional<RowNamesOptions> options;
    return options;
}

QString Key(const char* field)
{
    return GroupNamesRowNamesKey(QString::fromLatin1(field));
}

// Flags are kept as the integers 1 and 0, as the program has always stored them.
bool ReadFlag(const QSettings& settings, const char* field, bool fallback)
{
    // A nonzero number reads as on. Stored text that is not a number converts to 0, so it reads as
    // off and not as the fallback.
    return settings.value(Key(field), fallback ? 1 : 0).toInt() != 0;
}

} // namespace

RowNamesOptions ReadGroupNamesRowNamesOptions(const QSettings& settings)
{
    const RowNamesOptions defaults;
    // Enabled and Delimiter have no key, so they keep the values they are constructed with.
    RowNamesOptions options;
    const auto text = [&](const char* field, const QString& fallback) {
        return settings.value(Key(field), fallback).toString();
    };
    // The number is not checked for range: RowNames::rowName treats an unknown naming as plain
    // numbers, and RowNames::names counts from the back for an order other than 1.
    options.Naming = settings.value(Key("Naming"), defaults.Naming).toInt();
    options.Order = settings.value(Key("Order"), defaults.Order).toInt();
    options.BackNameOn = ReadFlag(settings, "BackNameOn", defaults.BackNameOn);
    options.BackName = text("BackName", defaults.BackName);
    options.FrontNameOn = ReadFlag(settings, "FrontNameOn", defaults.FrontNameOn);
    options.FrontName = text("FrontName", defaults.FrontName);
    options.Override1On = ReadFlag(settings, "Override1On", defaults.Override1On);
    options.Override1Single = text("Override1Single", defaults.Override1Single);
    options.Override3On = ReadFlag(settings, "Override3On", defaults.Override3On);
    options.Override3Middle = text("Override3Middle", defaults.Override3Middle);
    options.ReplaceRow = text("ReplaceRow", defaults.ReplaceRow);
    options.Prepend = text("Prepend", defaults.Prepend);
    options.Append = text("Append", defaults.Append);
    return options;
}

void WriteGroupNamesRowNamesOptions(QSettings& settings, const RowNamesOptions& options)
{
    settings.setValue(Key("Naming"), options.Naming);
    settings.setValue(Key("Order"), options.Order);
    settings.setValue(Key("BackNameOn"), options.BackNameOn ? 1 : 0);
    settings.setValue(Key("BackName"), options.BackName);
    settings.setValue(Key("FrontNameOn"), options.FrontNameOn ? 1 : 0);
    settings.setValue(Key("FrontName"), options.FrontName);
    settings.setValue(Key("Override1On"), options.Override1On ? 1 : 0);
    settings.setValue(Key("Override1Single"), options.Override1Single);
    settings.setValue(Key("Override3On"), options.Override3On ? 1 : 0);
    settings.setValue(Key("Override3Middle"), options.Override3Middle);
    settings.setValue(Key("ReplaceRow"), options.ReplaceRow);
    settings.setValue(Key("Prepend"), options.Prepend);
    settings.setValue(Key("Append"), options.Append);
}

RowNamesOptions GroupNamesRowNames::options() const
{
    std::optional<RowNamesOptions>& options = ProcessOptions();
    // A change made to the settings outside setOptions after this read is not seen until the next
    // run.
    if (!options)
        options = ReadGroupNamesRowNamesOptions(*OpenQtSettings());
    return *options;
}

void GroupNamesRowNames::setOptions(const RowNamesOptions& options)
{
    const auto settings = OpenQtSettings();
    WriteGroupNamesRowNamesOptions(*settings, options);
    // QSettings delays its writes; sync forces them out so that status() can report a failure.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qCWarning(lcGroupNames) << "row names: the options could not be written to" << settings->fileName();
    // Reached after a failed write too, so a copy already read takes the new options for this run.
    // An unread copy stays empty until options() loads it.
    std::optional<RowNamesOptions>& kept = ProcessOptions();
    if (kept)
        *kept = options;
}
