#include "images/import/importbarcodetext.h"

#include <QStringList>

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

QString FirstCommentItem(const QString& comment)
{
    const QString text = comment.trimmed();
    int start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    int end = start;
    while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char(';')
           && text[end] != QLatin1Char('&'))
        ++end;
    return text.mid(start, end - start);
}

QString AuxiliaryValue(const QString& description)
{
    QString found;
    for (const QString& pair : description.split(QLatin1Char(';'))) {
        int start = 0;
        while (start < pair.size() && IsBlank(pair[start]))
            ++start;
        const int equals = pair.indexOf(QLatin1Char('='), start);
        if (equals < 0)
            continue;
        if (pair.mid(start, equals - start).compare(QLatin1String("Auxiliary"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = pair.mid(equals + 1);
        value = value.left(value.indexOf(QLatin1Char(',')) < 0 ? value.size() : value.indexOf(QLatin1Char(',')));
        const int open = value.lastIndexOf(QLatin1Char('('));
        if (value.endsWith(QLatin1Char(')')) && open >= 0)
            value.truncate(open);
        found = value;
    }
    return found;
}

BarcodePlacement ParseBarcodePlacement(const QString& barcode)
{
    static const struct {
        const char* prefix;
        std::int32_t kind;
    } kPrefixes[] = {{"/%S", BarcodePlacement::kSubject},
                     {"/%K", BarcodePlacement::kFolderKey},
                     {"/%F", BarcodePlacement::kFolderName},
                     {"/%H", BarcodePlacement::kHeight}};
    for (const auto& entry : kPrefixes) {
        if (barcode.startsWith(QLatin1String(entry.prefix), Qt::CaseInsensitive))
            return {entry.kind, barcode.mid(3)};
    }
    return {BarcodePlacement::kNone, barcode};
}

LeadBarcodeRule::LeadBarcodeRule(bool leadMode, bool importLeadImage, bool dontMatchLead)
    : m_leadMode(leadMode), m_importLeadImage(importLeadImage), m_dontMatchLead(dontMatchLead)
{
}

ImageBarcodeDecision LeadBarcodeRule::Apply(const QString& barcode)
{
    ImageBarcodeDecision decision;
    decision.barcode = barcode;
    if (!m_leadMode)
        return decision;
    if (barcode.isEmpty()) {
        decision.barcode = m_lead;
    } else if (barcode != m_lead) {
        m_lead = barcode;
        decision.import = m_importLeadImage;
        decision.dontMatch = m_importLeadImage && m_dontMatchLead;
    }
    return decision;
}
