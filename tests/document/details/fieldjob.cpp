/*
 * Builds the small job that the field cases run on and turns its contents into lists of text that
 * a case can compare. The constructor stores the field lists first and connects as a listener
 * last, so the events of its own setup are not recorded. From then on messages and batch brackets
 * collect in two lists, and the destructor undoes both hookups. Objects come back in the order of
 * the names or codes given, and the reading methods keep that order.
 */
#include "fieldjob.h"

#include "fieldlist.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/entityevents.h"

namespace {

DetailFieldDef Field(const char* name, std::uint32_t type = DetailFieldText)
{
    DetailFieldDef field;
    field.Scope = DetailScopeJob;
    field.Name = QString::fromUtf8(name);
    field.Type = type;
    return field;
}

DetailValues CodeValue(const DetailFields& fields, const QString& code)
{
    DetailValues values;
    // An empty code leaves the set without an entry for Code, not with an entry of empty text.
    if (!code.isEmpty())
        values.SetValue(fields.GetByName(QStringLiteral("Code")).Id, oleauto::Variant(code));
    return values;
}

// The callable hides which kind of object is read, so the three public readers share this loop.
// The result has one text for each object, at the same index.
template <class Read>
QStringList Texts(const std::vector<CObjectID>& objects, Read read)
{
    QStringList texts;
    for (const CObjectID& object : objects)
        texts << DetailValueToText(read(object));
    return texts;
}

} // namespace

FieldJob::FieldJob(CTheDocument& document, StoreCounter& stores)
    : document(document)
    , stores(stores)
{
    document.SetSubjectDetailFields(FieldList(
        {Field("Code"), Field("Number", DetailFieldInteger), Field("Name"), Field("Born", DetailFieldDate)}));
    document.SetFolderDetailFields(FieldList({Field("Code")}));
    document.SetFamilyDetailFields(FieldList({Field("Code")}));
    // The presenter in force until now is kept for the destructor to put back. Ok answers each
    // message at once, so no case waits for a user.
    m_presenter = SetMessagePresenter([this](const UserMessage& message) {
        messages << message.text;
        return QMessageBox::Ok;
    });
    document.Connect(this);
}

FieldJob::~FieldJob()
{
    // The document is held by reference and lives on, so the sink has to be taken off before this
    // object is gone.
    document.Disconnect(this);
    SetMessagePresenter(m_presenter);
}

std::vector<CObjectID> FieldJob::Subjects(const QStringList& codes)
{
    std::vector<CObjectID> subjects;
    for (const QString& code : codes)
        subjects.push_back(document.CreateSubject(CObjectID(), QString(), CodeValue(document.GetSubjectDetailFields(), code)));
    return subjects;
}

std::vector<CObjectID> FieldJob::Folders(const QStringList& names)
{
    std::vector<CObjectID> folders;
    for (const QString& name : names)
        folders.push_back(document.CreateFolder(CObjectID(), name, DetailValues()));
    return folders;
}

std::vector<CObjectID> FieldJob::Families(const QStringList& names)
{
    std::vector<CObjectID> families;
    for (const QString& name : names)
        families.push_back(document.CreateFamily(CObjectID(), CObjectID(), name, DetailValues()));
    return families;
}

CObjectID FieldJob::SubjectField(const char* name)
{
    // The id comes from the document's stored list, because the definitions passed in by the
    // constructor carry none.
    return document.GetSubjectDetailFields().GetByName(QString::fromUtf8(name)).Id;
}

QStringList FieldJob::SubjectTexts(const std::vector<CObjectID>& subjects, const char* field)
{
    const CObjectID id = SubjectField(field);
    return Texts(subjects, [&](const CObjectID& subject) { return document.GetSubjectDetailValue(subject, id); });
}

QStringList FieldJob::FolderCodes(const std::vector<CObjectID>& folders)
{
    const CObjectID id = document.GetFolderDetailFields().GetByName(QStringLiteral("Code")).Id;
    return Texts(folders, [&](const CObjectID& folder) { return document.GetFolderDetailValue(folder, id); });
}

QStringList FieldJob::FamilyCodes(const std::vector<CObjectID>& families)
{
    const CObjectID id = document.GetFamilyDetailFields().GetByName(QStringLiteral("Code")).Id;
    return Texts(families, [&](const CObjectID& family) { return document.GetFamilyDetailValue(family, id); });
}

bool FieldJob::OnEvent(EventSource*, Event& event)
{
    // Events of other types leave no trace, so a case compares the nesting of batches and not the
    // single changes within them.
    if (dynamic_cast<ItemMultipleBeginEvent*>(&event))
        events.emplace_back("items{");
    else if (dynamic_cast<ItemMultipleEndEvent*>(&event))
        events.emplace_back("}items");
    else if (dynamic_cast<FamilyMultipleBeginEvent*>(&event))
        events.emplace_back("families{");
    else if (dynamic_cast<FamilyMultipleEndEvent*>(&event))
        events.emplace_back("}families");
    else if (dynamic_cast<FolderMultipleBeginEvent*>(&event))
        events.emplace_back("folders{");
    else if (dynamic_cast<FolderMultipleEndEvent*>(&event))
        events.emplace_back("}folders");
    return false;
}

std::string FieldCaseName(const ::testing::TestParamInfo<FieldCase>& info)
{
    return info.param.name;
}

void PrintTo(const FieldCase& fieldCase, std::ostream* out)
{
    *out << fieldCase.name;
}
