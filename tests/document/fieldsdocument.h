#pragma once

#include "document/thedocument.h"

#include <QString>

#include <initializer_list>

// A document without a back end whose job has the subject fields named, in that order: for
// dialogs that only list the fields.
class FieldsDocument : public CTheDocument {
public:
    FieldsDocument(std::initializer_list<const char*> names)
        : CTheDocument(0)
    {
        for (const char* name : names) {
            DetailFieldDef field;
            field.Name = QString::fromUtf8(name);
            m_fields.Add(field);
        }
    }
    const DetailFields& GetSubjectDetailFields() override { return m_fields; }

private:
    DetailFields m_fields;
};
