#pragma once

#include "document/sql/testdatabase.h"
#include "document/sqlbackend/sqlsubjectstest.h"
#include "document/thedocument.h"
#include "foundation/events/eventbus.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace sqltest {

// The names of the family and folder events fired on the document, in firing order; an event
// of a family's folder is written with its folder ("FamilyFolderEvent:10").
class FamilyEventLog : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override;
    std::vector<std::string> names;
};

// Job 1 of the test database, open on a document: the common family fields "Surname" and
// "Crest" as columns of FamilyDetails, the job's own fields "Grade" (a number), "Motto" and the
// unique-key field "Code" as extras rows; the subject fields "First" and "Last" as columns; the
// folders 10 and 11; the subjects 30 (Smith), 31 (Jones), 32 (Smith) and 33 (no last name);
// the family set 3. Job 2 holds the family 1.
class SqlFamilies : public SqlJobDocumentTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of the statement's first row as text; "NULL" for a NULL.
    std::string Scalar(const std::string& statement);
    CObjectID FieldId(const char* name);
    void Watch() { document.Connect(&events); }
    // A new family of the job without set, folder or values.
    CObjectID NewFamily(const QString& name = QString());

    FamilyEventLog events;
};

} // namespace sqltest
