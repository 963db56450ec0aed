/*
 * Turns folder path templates into paths by replacing job tokens, cleaning field texts so that
 * none can add a path level of its own.
 */
#include "document/sqlbackend/jobtokens.h"

#include <algorithm>

namespace {

bool IsDotsOnly(const QString& text)
{
    // The empty check matters because all_of is true for an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.'; });
}

} // namespace

QString MakeSafePathElement(const QString& text)
{
    static const QString kNotInNames = QStringLiteral("\"\\/:|><?*");
    if (IsDotsOnly(text))
        return QString(text.size(), u'_');
    QString safe = text;
    for (QChar& c : safe) {
        // For example, "a/b:c" becomes "a_b_c".
        if (c.unicode() < 0x20 || kNotInNames.contains(c))
            c = u'_';
    }
    return safe;
}

std::pair<bool, QString> SubstituteJobTokens(
    const QString& path, const QString& safeJobName, const std::function<QString(const QString& name)>& fieldText)
{
    bool complete = true;
    QString text = path;
    if (text.contains(QLatin1String("@+"))) {
        text.replace(QLatin1String("@+"), safeJobName);
        complete = !safeJobName.isEmpty();
    }
    for (int at = text.indexOf(QLatin1String("@<")); at >= 0;) {
        const int end = text.indexOf(u'>', at + 2);
        // "Jobs/@<cla" is cut to "Jobs/" and reported incomplete.
        if (end < 0) {
            text.truncate(at);
            complete = false;
            break;
        }
        const QString name = text.mid(at + 2, end - at - 2);
        const QString value = name.compare(QLatin1String("jobname"), Qt::CaseInsensitive) == 0
            ? safeJobName
            : MakeSafePathElement(fieldText(name));
        // The token still vanishes and later ones are still replaced; only the flag records the
        // gap.
        if (value.isEmpty())
            complete = false;
        text.replace(at, end - at + 1, value);
        // The search resumes behind the inserted value, so a value is never scanned for tokens
        // itself.
        at = text.indexOf(QLatin1String("@<"), at + value.size());
    }
    return {complete, text};
}
