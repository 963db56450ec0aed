// The document as the job-level info source.

#include "document/thedocument.h"

#include "details/details.h"
#include "document/thedocumentimpl.h"

bool CTheDocument::GetField(const QString* scope, const QString& key, std::int32_t, oleauto::Variant& result,
                            std::int32_t mode)
{
    if (!m_impl)
        return false;
    if (scope) {
        if (scope->isEmpty() || *scope == QLatin1String("*"))
            return m_impl->GetDateTimeField(key, result, mode);
        if (scope->compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            return m_impl->GetJobFieldValue(key, result, mode);
        return false;
    }
    return m_impl->GetDateTimeField(key, result, mode) || m_impl->GetJobFieldValue(key, result, mode);
}

bool CTheDocument::GetJobField(const CDetails& details, const QString& key, std::int32_t flags,
                               oleauto::Variant& result, std::int32_t mode)
{
    if (mode != 0)
        return false;
    return details.GetTokenText(key, flags != 0, result);
}
