/*
 * Sets up an open job with four subject detail fields and one folder, and lets tests make subjects
 * and collect events. Person gets the field ids through Field, so the fields must be set before it
 * is used. Events gather in one shared list, which TakeEvents hands over as type names and
 * empties.
 */
#include "jobfilesubjectfixture.h"

void JobFileSubjectTest::SetUp()
{
    OpenJobFileTest::SetUp();
    DetailFields fields;
    for (const char* name : {"First Name", "Last Name", "Middle Name", "ID"}) {
        DetailFieldDef field;
        field.Name = QString::fromLatin1(name);
        fields.Add(field);
    }
    backEnd.SetSubjectDetailFields(fields);
    folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("Class 3B"), DetailValues());
    // Drops the events of the set-up itself, so that a test sees only its own.
    events.types.clear();
}

CObjectID JobFileSubjectTest::Field(const char* name)
{
    const DetailFields& fields = backEnd.GetDetailFieldSet().ItemFields;
    for (int i = 0; i < fields.GetCount(); ++i)
        if (fields.GetAt(i).Name == QLatin1String(name))
            return fields.GetAt(i).Id;
    ADD_FAILURE() << "no subject field " << name;
    return CObjectID();
}

CObjectID JobFileSubjectTest::Person(const QString& first, const QString& last, const QString& unique)
{
    DetailValues details;
    details.SetValue(Field("First Name"), oleauto::Variant(first));
    details.SetValue(Field("Last Name"), oleauto::Variant(last));
    if (!unique.isEmpty())
        details.SetValue(Field("ID"), oleauto::Variant(unique));
    return backEnd.CreateSubject(CObjectID(), QString(), details);
}

std::vector<std::string> JobFileSubjectTest::TakeEvents()
{
    std::vector<std::string> taken;
    for (const std::type_info* type : events.types)
        taken.emplace_back(type->name());
    events.types.clear();
    return taken;
}
