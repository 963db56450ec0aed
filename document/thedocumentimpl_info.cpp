// The info-source fields every back end answers the same way.

#include "document/thedocumentimpl.h"

#include "foundation/text/datetext.h"
#include "foundation/text/fieldtext.h"
#include "foundation/text/leadinginteger.h"
#include "foundation/text/oledatetime.h"
#include "foundation/files/pathtext.h"
#include "oleauto/date.h"

namespace {

bool IsKey(const QString& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

COleDateTime ToOleDate(const QDateTime& value)
{
    DATE date = 0.0;
    if (!oleauto::DateFromQDateTime(value, &date))
        return COleDateTime(0.0, COleDateTime::invalid);
    return COleDateTime(date);
}

} // namespace

bool CTheDocumentImpl::GetDateTimeField(const QString& key, oleauto::Variant& result, std::int32_t mode)
{
    if (mode != 0)
        return false;
    QString argument = key;
    const QString name = ExtractField(argument, u'(');
    const std::int32_t offset = LeadingInt32(argument);
    // Offsets count on the wall clock, as the user reads it, whatever daylight saving does
    // in between.
    const QDateTime now = CurrentDateTime();
    const QDateTime wallClock(now.date(), now.time(), Qt::UTC);
    QString text;
    if (IsKey(name, "date"))
        text = FormatDateLong(ToOleDate(wallClock.addDays(offset)));
    else if (IsKey(name, "time"))
        text = FormatTime(ToOleDate(wallClock.addSecs(offset)));
    else
        return false;
    result = oleauto::Variant(text);
    return true;
}

bool CTheDocumentImpl::GetJobFieldValue(const QString& key, oleauto::Variant& result, std::int32_t mode)
{
    if (mode != 0)
        return false;
    QString text;
    // The last element of the path name for every kind of job: for an SQL job, whose path
    // name joins its parts with colons, that is the text after the last colon (its key when
    // it has one). Templates written for SQL jobs rely on that text.
    if (IsKey(key, "filename") || IsKey(key, "jobfilename"))
        text = GetFileNameFromPath(GetPathName());
    else if (IsKey(key, "jobname"))
        text = GetJobTitle();
    else if (IsKey(key, "pathfilename") || IsKey(key, "jobpathfilename"))
        text = GetPathName();
    else
        return false;
    result = oleauto::Variant(text);
    return true;
}
