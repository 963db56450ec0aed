#include "document/settings/optionrows_p.h"

#include "registry/profile.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

void WriteText(const QString& section, const QString& name, const QString& text, WriteRule rule)
{
    if (rule == WriteRule::DeleteEmpty && text.isEmpty())
        DeleteProfileValue(section, name);
    else
        WriteProfileString(section, name, text);
}

void WriteNumber(const QString& section, const QString& name, std::int32_t number, WriteRule rule)
{
    if (rule == WriteRule::DeleteEmpty && number == 0)
        DeleteProfileValue(section, name);
    else
        WriteProfileInt(section, name, number);
}

std::function<void(const QString&)> Unless(WriteRule rule, std::function<void(const QString&)> save)
{
    return rule == WriteRule::Never ? nullptr : std::move(save);
}

// The number a text opens with, read the same in every locale; 0 when it opens with none.
double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(0).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

OptionRow TextRow(const QString& name, QString& value, WriteRule rule)
{
    return {[&value, name](const QString& section) { value = GetProfileString(section, name, value); },
            Unless(rule, [&value, name, rule](const QString& section) { WriteText(section, name, value, rule); })};
}

OptionRow BoolRow(const QString& name, bool& value, WriteRule rule)
{
    return {[&value, name](const QString& section) { value = GetProfileInt(section, name, value ? 1 : 0) != 0; },
            Unless(rule, [&value, name](const QString& section) { WriteProfileInt(section, name, value ? 1 : 0); })};
}

OptionRow IntRow(const QString& name, std::int32_t& value, WriteRule rule)
{
    return {[&value, name](const QString& section) { value = GetProfileInt(section, name, value); },
            Unless(rule, [&value, name, rule](const QString& section) { WriteNumber(section, name, value, rule); })};
}

OptionRow RangeRow(const QString& name, std::int32_t& value, std::int32_t first, std::int32_t last, WriteRule rule)
{
    OptionRow row = IntRow(name, value, rule);
    row.load = [&value, name, first, last](const QString& section) {
        const std::int32_t read = GetProfileInt(section, name, value);
        value = read < first || read > last ? 0 : read;
    };
    return row;
}

OptionRow SizeRow(const QString& name, float& value, float fallback)
{
    return {[&value, name, fallback](const QString& section) {
                const QString text = GetProfileString(section, name, QString::number(value, 'f', 1));
                const double read = LeadingNumber(text);
                value = read > 0.0 ? static_cast<float>(read) : fallback;
            },
            [&value, name](const QString& section) {
                WriteProfileString(section, name, QString::number(value, 'f', 1));
            }};
}

OptionRow CharRow(const QString& name, QChar& value)
{
    return {[&value, name](const QString& section) {
                const QString text = GetProfileString(section, name, QString(value));
                value = text.isEmpty() ? QChar(u'\0') : text.front();
            },
            nullptr};
}

OptionRow PercentRow(const QString& name, double& value)
{
    return {[&value, name](const QString& section) {
                const auto hundredths = static_cast<std::uint32_t>(
                    GetProfileInt(section, name, static_cast<std::int32_t>(value * 100)));
                value = hundredths / 100.0;
            },
            nullptr};
}

OptionRow ListRow(const QString& name, QStringList& value, QChar separator)
{
    return {[&value, name, separator](const QString& section) {
                const QString text = GetProfileString(section, name, value.join(separator));
                value = text.isEmpty() ? QStringList() : text.split(separator);
            },
            [&value, name, separator](const QString& section) {
                WriteText(section, name, value.join(separator), WriteRule::DeleteEmpty);
            }};
}
