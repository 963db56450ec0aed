// The subject heights, alike for both back ends: the value of the job's height field.

#include "document/thedocumentimpl.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/documentlog.h"

void CTheDocumentImpl::SetHeightSettings(const HeightSettings&) {}

QString CTheDocumentImpl::GetSubjectHeight(const CObjectID& subject)
{
    const CObjectID field = GetHeightField(GetDetailFieldSet().ItemFields);
    if (field.isEmpty())
        return QString();
    oleauto::Variant value = GetSubjectDetailValue(subject, field);
    // A missing value is an ordinary case and is sorted out before the conversion; a null variant
    // does not convert to text and would otherwise log a warning for each subject without a
    // height.
    if (value.vt() == VT_EMPTY || value.vt() == VT_NULL)
        return QString();
    const HRESULT hr = value.ChangeType(VT_BSTR);
    if (FAILED(hr)) {
        qCWarning(lcDocument) << "The height of subject" << subject << "is no text: error" << Qt::hex << hr;
        return QString();
    }
    return QString::fromUtf16(value.get().bstrVal);
}

// False means the job has no height field and nothing was stored. True means only that the value
// was handed on, since SetSubjectDetailValue reports no result.
bool CTheDocumentImpl::SetSubjectHeight(const CObjectID& subject, const QString& height)
{
    const CObjectID field = GetHeightField(GetDetailFieldSet().ItemFields);
    if (field.isEmpty())
        return false;
    SetSubjectDetailValue(subject, field, oleauto::Variant(height));
    return true;
}
