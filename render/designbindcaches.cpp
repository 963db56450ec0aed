/*
 * Gives page areas a key that a map can order: the constructor turns the properties into one text,
 * and operator< compares kind, page name and that text in turn.
 */
#include "render/designbindcaches.h"

#include "com/errorinfo.h"
#include "oleauto/bstr.h"

#include <utility>

// The text is built from m_properties, since the parameter has been moved from by then; this needs
// m_properties declared before m_propertiesText.
PageAreaKey::PageAreaKey(std::int32_t kind, QString pageName, CInfoSource::PropertyMap properties)
    : m_kind(kind)
    , m_pageName(std::move(pageName))
    , m_properties(std::move(properties))
    , m_propertiesText(PropertiesText(m_properties))
{
}

bool operator<(const PageAreaKey& left, const PageAreaKey& right)
{
    if (left.m_kind != right.m_kind)
        return left.m_kind < right.m_kind;
    const int names = left.m_pageName.compare(right.m_pageName, Qt::CaseSensitive);
    if (names != 0)
        return names < 0;
    return left.m_propertiesText.compare(right.m_propertiesText, Qt::CaseSensitive) < 0;
}

QString PropertiesText(const CInfoSource::PropertyMap& properties)
{
    QString text;
    for (const auto& [name, value] : properties) {
        oleauto::Variant asText(value);
        if (asText.vt() != VT_BSTR)
            ThrowIfComFailed(asText.ChangeType(VT_BSTR));
        text += name + QLatin1Char('=') + oleauto::ToQString(asText.get().bstrVal) + QLatin1Char('|');
    }
    return text;
}
