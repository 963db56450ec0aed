/*
 * Stores texts by number and by field template and hands them to the plug-in as BSTRs. The plug-in
 * registers templates with AddField, RefreshNamedFields expands them against a source, and
 * GetFieldValue returns the stored result without expanding anything itself. A template added
 * after a refresh therefore stays empty until the next one.
 */
#include "print/output/bmpdumpinfosource.h"

#include "com/interfacetable.h"
#include "document/details/fieldtemplate.h"
#include "document/infosource.h"
#include "oleauto/variantvalue.h"
#include "print/output/printoutputlog.h"

namespace {

// A text handed to the plug-in, which frees it; S_FALSE says the text stands for no value.
HRESULT HandOut(const QString& text, bool known, BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = oleauto::AllocBstr(text);
    if (!*value)
        return E_OUTOFMEMORY;
    return known ? S_OK : S_FALSE;
}

} // namespace

HRESULT CBmpDumpInfoSource::QueryInterface(REFIID riid, void** ppv)
{
    return FindInterface({{IID_IUnknown, this}, {IID_IBmpDumpInfoSource, this}, {IID_IBmpDumpInfoSource2, this}},
                         riid, ppv);
}

HRESULT CBmpDumpInfoSource::GetValue(std::int32_t number, BSTR* value)
{
    // A number never set still yields an allocated empty string, so the caller has one to free;
    // only S_FALSE tells it from a value that is empty.
    const auto found = m_values.find(number);
    return found == m_values.end() ? HandOut(QString(), false, value) : HandOut(found->second, true, value);
}

HRESULT CBmpDumpInfoSource::AddField(BSTR fieldTemplate)
{
    // Registering a template again keeps the text it already has, as try_emplace leaves an
    // existing entry alone.
    m_fields.try_emplace(oleauto::ToQString(fieldTemplate));
    return S_OK;
}

HRESULT CBmpDumpInfoSource::GetFieldValue(BSTR fieldTemplate, BSTR* value)
{
    const auto found = m_fields.find(oleauto::ToQString(fieldTemplate));
    return found == m_fields.end() ? HandOut(QString(), false, value) : HandOut(found->second, true, value);
}

void CBmpDumpInfoSource::SetValue(std::int32_t number, const QString& text)
{
    m_values[number] = text;
}

void CBmpDumpInfoSource::RefreshNamedFields(CInfoSource& source)
{
    for (auto& [fieldTemplate, value] : m_fields)
        value = ExpandFieldTemplate(source, fieldTemplate);
}

void CBmpDumpInfoSource::Clear()
{
    m_values.clear();
    for (auto& field : m_fields)
        field.second.clear();
}

std::optional<QString> GetInfoSourceText(CInfoSource& source, const QString* scope, const QString& name)
{
    oleauto::Variant value;
    if (!source.GetField(scope, name, CInfoSource::kFieldWithBitmaps, value, 0))
        return std::nullopt;
    // The source knows the field here, so a value that is empty or cannot become text gives an
    // empty string; nullopt is kept for an unknown field.
    if (value.vt() == VT_EMPTY)
        return QString();
    if (value.vt() != VT_BSTR && FAILED(value.ChangeType(VT_BSTR))) {
        qCWarning(lcPrintOutput, "A field %s of the page is no text (type %d)", qUtf8Printable(name), int(value.vt()));
        return QString();
    }
    return oleauto::ToQString(value.get().bstrVal);
}
