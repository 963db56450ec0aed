// The document as the job-level info source.

#include "document/thedocument.h"

#include "com/errorinfo.h"
#include "document/detailfieldset.h"
#include "document/details/details.h"
#include "document/details/detailtokens.h"
#include "document/graphicimageobject.h"
#include "document/thedocumentimpl.h"

namespace {

bool WithBitmaps(std::int32_t flags)
{
    return (flags & CInfoSource::kFieldWithBitmaps) != 0;
}

// What became of the graphic of the key.
enum class GraphicImage {
    Absent,   // the job has no graphic of the key
    NoBitmap, // a vector graphic: it has no picture
    Put,      // its picture is in result
};

GraphicImage PutGraphicImage(CTheDocumentImpl& impl, const QString& key, std::int32_t flags, oleauto::Variant& result)
{
    CGraphicEntry entry = impl.GetGraphic(key, WithBitmaps(flags));
    if (entry.Graphic.GetKind() == CGraphic::Empty)
        return GraphicImage::Absent;
    if (!entry.Graphic.GetBitmap())
        return GraphicImage::NoBitmap;
    result = MakeGraphicImageObject(entry.Graphic);
    return GraphicImage::Put;
}

// The value as text: a text as it is, any other value converted; a value that does not
// convert raises its COM error.
QString ValueText(const oleauto::Variant& value)
{
    if (value.vt() == VT_BSTR)
        return QString::fromUtf16(value.get().bstrVal);
    oleauto::Variant text(value);
    const HRESULT hr = text.ChangeType(VT_BSTR);
    if (FAILED(hr))
        ThrowComError(hr);
    return QString::fromUtf16(text.get().bstrVal);
}

} // namespace

bool CTheDocument::GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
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
    if (m_impl->GetDateTimeField(key, result, mode) || m_impl->GetJobFieldValue(key, result, mode))
        return true;
    const CDetails details(m_impl->GetDetailFieldSet().JobFields, m_impl->GetJobDetails());
    if (GetJobField(details, key, flags, result, mode) && result.vt() != VT_EMPTY)
        return true;
    if (mode == 0 || key.isEmpty())
        return false;
    // A key that names no field may still name a graphic of the job; an absent one is no
    // answer here.
    return PutGraphicImage(*m_impl, key, flags, result) == GraphicImage::Put;
}

bool CTheDocument::GetJobField(const CDetails& details, const QString& key, std::int32_t flags,
                               oleauto::Variant& result, std::int32_t mode)
{
    if (mode == 0)
        return details.GetTokenText(key, flags != 0, result);
    if (mode != 1 || !m_impl)
        return false;
    const CObjectID field = FindSpecialFieldByToken(key, flags != 0, details.Fields);
    if (field.isEmpty())
        return false;
    const QString graphicKey = ValueText(details.Values.GetValue(field));
    if (graphicKey.isEmpty())
        return false;
    // A field naming a graphic the job does not have is answered, with result untouched.
    return PutGraphicImage(*m_impl, graphicKey, flags, result) != GraphicImage::NoBitmap;
}
