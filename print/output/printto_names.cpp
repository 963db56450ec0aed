// The names, file names and backprint texts of a back end's pages.

#include "print/output/printto.h"

#include "document/details/fieldtemplate.h"
#include "document/orders/objectref.h"
#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "foundation/files/pathtext.h"
#include "foundation/text/datetext.h"
#include "foundation/text/oledatetime.h"
#include "document/printsettings/printsettings.h"
#include "render/page.h"

#include <QDateTime>

namespace {

bool HasOwner(const CObjectRef& owner)
{
    return owner.Kind != CObjectRef::kNone && !owner.Id.isEmpty();
}

// The characters no file name may hold on the systems the files go to.
QString FileNamePart(QString part)
{
    static const QString kNotInFileNames = QStringLiteral("\"\\/:|><?*");
    for (QChar& c : part)
        if (kNotInFileNames.contains(c))
            c = u'_';
    return part;
}

QString Mark(QChar mark, std::int32_t number)
{
    return mark + QString::number(number);
}

COleDateTime Now()
{
    return COleDateTime(QDateTimeToOleDate(QDateTime::currentDateTime()));
}

} // namespace

QString CPrintTo::GetPageName(CPage& page)
{
    QString name = page.GetTitle();
    if (!page.NameWithOwner() || page.TitleHasOwner())
        return name;
    const CObjectRef owner = page.GetOwner();
    if (HasOwner(owner) && m_document)
        name += QStringLiteral(" [") + m_document->GetObjectName(owner) + u']';
    return name;
}

QString CPrintTo::GetOutputName(CPage& page, std::int32_t, std::int32_t, std::int32_t piece)
{
    QString name = GetPageName(page);
    if (piece >= 0)
        name += u' ' + Mark(GetOptionsVariables().PrintSectionChar, piece + 1);
    return name;
}

QString CPrintTo::GetOutputFileName(CPage& page, std::int32_t copies, std::int32_t index, std::int32_t piece)
{
    const CPrintSettings& settings = GetPrintSettings();
    const OptionsVariables& options = GetOptionsVariables();
    QString part;
    switch (settings.filenameUse) {
    case 0:
        part = page.GetObjectNumber();
        break;
    case 1:
        part = page.GetObjectTag();
        break;
    case 3:
        part = GetPageName(page);
        break;
    case 4:
        part = page.GetUnique();
        break;
    default:
        part = QString::number(settings.nextNumber);
        break;
    }
    QString name = settings.filenamePrefix + FileNamePart(part);
    // A sequential number is one of its own: an index would only repeat it.
    if (index != -1 && settings.filenameUse != 2)
        name += Mark(options.PrintIndexChar, index + 1);
    if (piece != -1)
        name += Mark(options.PrintSectionChar, piece + 1);
    name += settings.filenameSuffix;
    const std::int32_t uses = m_usedNames[name]++;
    if (uses > 0)
        name += Mark(u'#', uses + 1);
    if (copies > 0)
        name += u'(' + QString::number(copies) + u')';
    if (!settings.filenameExt.isEmpty())
        name += u'.' + settings.filenameExt;
    return name;
}

QString CPrintTo::GetOutputPath(CPage& page, std::int32_t copies, std::int32_t index, std::int32_t piece)
{
    return AddTrailingBackslash(GetPrintSettings().GetFilenamePath()) + GetOutputFileName(page, copies, index, piece);
}

QString CPrintTo::GetBackprintText(CPage& page, std::int32_t, std::int32_t, std::int32_t)
{
    const QString& text = GetPrintSettings().backprintText;
    if (text.isEmpty())
        return QString();
    CBackprintInfoSource source(*this, page);
    return ExpandFieldTemplate(source, text);
}

CPrintTo::CBackprintInfoSource::CBackprintInfoSource(CPrintTo& backEnd, CPage& page)
    : m_backEnd(backEnd)
    , m_document(backEnd.GetDocument())
    , m_page(page)
{
}

bool CPrintTo::CBackprintInfoSource::GetField(const QString* scope, const QString& key, std::int32_t flags,
                                              oleauto::Variant& result, std::int32_t mode)
{
    if (scope) {
        if (scope->compare(QLatin1String("job"), Qt::CaseInsensitive) == 0)
            return m_document && m_document->GetField(nullptr, key, flags, result, mode);
        if (scope->compare(QLatin1String("page"), Qt::CaseInsensitive) == 0)
            return m_page.GetField(nullptr, key, flags, result, mode);
        return m_page.GetField(scope, key, flags, result, mode);
    }
    // A value (rather than printable text) is the page's to give.
    if (mode != 0)
        return m_page.GetField(nullptr, key, flags, result, mode);
    const QString text = OwnText(key);
    if (text.isEmpty())
        return m_page.GetField(nullptr, key, flags, result, mode);
    result = oleauto::Variant(text);
    return true;
}

QString CPrintTo::CBackprintInfoSource::OwnText(const QString& key)
{
    const auto is = [&key](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("page"))
        return m_backEnd.GetPageName(m_page);
    if (is("description"))
        return m_page.GetTitle();
    if (is("owner")) {
        const CObjectRef owner = m_page.GetOwner();
        return HasOwner(owner) && m_document ? m_document->GetObjectName(owner) : QString();
    }
    if (is("unique"))
        return m_page.GetUnique();
    if (is("product"))
        return m_page.GetProductCode();
    if (is("jobname"))
        return m_document ? GetFileTitleFromPath(m_document->GetJobTitle()) : QString();
    if (is("date"))
        return FormatDateLong(Now());
    if (is("time"))
        return FormatTime(Now());
    if (is("objectnumber"))
        return m_page.GetObjectNumber();
    if (is("objecttag"))
        return m_page.GetObjectTag();
    if (is("colorcorrections"))
        return m_page.GetColorCorrections();
    return QString();
}
