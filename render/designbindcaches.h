#pragma once

#include "designengine/designelement.h"
#include "document/infosource.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <map>

// Which page a page area asks for: the kind, the page name and the area's properties.
// Keys order by kind, then by page name, then by the properties' text (PropertiesText), each
// compared case-sensitively.
class PageAreaKey {
public:
    // Raises the COM error of a property value that does not convert to a text.
    PageAreaKey(std::int32_t kind, QString pageName, CInfoSource::PropertyMap properties);

    std::int32_t Kind() const { return m_kind; }
    const QString& PageName() const { return m_pageName; }
    const CInfoSource::PropertyMap& Properties() const { return m_properties; }

    friend bool operator<(const PageAreaKey& left, const PageAreaKey& right);

private:
    std::int32_t m_kind;
    QString m_pageName;
    CInfoSource::PropertyMap m_properties;
    // Made once, so that comparing keys can neither fail nor convert the values again.
    QString m_propertiesText;
};

// The properties as one text: for each, in name order, the name, "=", the value as a text
// and "|". A value that does not convert to a text raises its COM error.
QString PropertiesText(const CInfoSource::PropertyMap& properties);

// Labels compare without regard to case.
struct LabelLess {
    bool operator()(const QString& left, const QString& right) const
    {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    }
};

// What one binding of a design has already looked up, so that every holder with the same
// label, and every page area with the same key, shows the same content and the source is
// asked once. A remembered none stays none for the rest of the binding.
struct DesignBindCaches {
    std::map<QString, ComPtr<IDesignElement>, LabelLess> labeledHolderContents;
    std::map<PageAreaKey, ComPtr<IDesignElement>> pageAreaContents;
};
