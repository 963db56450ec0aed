/*
 * Supplies the field sets that new jobs start from. The job-file set is one process-wide object,
 * filled from the settings on first use or replaced and written back by
 * SetJobFileDefaultDetailFieldSet; the editor works on a copy between those two steps. SQL jobs
 * take their set from an installed source function instead. Reading and writing walk the same
 * tables of value names and members, which keeps the two directions in step.
 */
#include "document/defaultdetailfields.h"

#include "document/backendkinds.h"
#include "document/detailfieldset.h"
#include "document/details/detailfieldssheet.h"
#include "document/details/detailsregistry.h"
#include "document/details/fieldids.h"
#include "document/documentlog.h"
#include "foundation/errors/capturedexception.h"

#include <array>
#include <exception>
#include <utility>

namespace {

// Pairs a settings value name with the list stored under it; the pointer to member lets one loop
// serve several lists.
struct FieldsValue {
    const char* name;
    DetailFields DetailFieldSet::*member;
};

struct TagsValue {
    const char* name;
    DetailTagCodes DetailFieldSet::*member;
};

// The subject list is read first and apart: without it the standard fields are added.
constexpr const char* kSubjectFieldsValue = "Items";
// The family members are kept too, so that a default set edited in the sheet comes back whole.
constexpr std::array kFieldsValues = {
    FieldsValue{"File", &DetailFieldSet::JobFields},
    FieldsValue{"Folders", &DetailFieldSet::FolderFields},
    FieldsValue{"Images", &DetailFieldSet::ImageFields},
    FieldsValue{"Families", &DetailFieldSet::FamilyFields},
};
// An entry added here is both read and written, with no change to the loops.
constexpr std::array kTagsValues = {
    TagsValue{"FolderTags", &DetailFieldSet::FolderTagCodes},
    TagsValue{"ItemTags", &DetailFieldSet::ItemTagCodes},
    TagsValue{"ImageTags", &DetailFieldSet::ImageTagCodes},
    TagsValue{"FamilyTags", &DetailFieldSet::FamilyTagCodes},
};

struct StandardField {
    const char* name;
    DetailFieldType type;
    DetailFieldSpecial special;
};

constexpr std::array kStandardSubjectFields = {
    StandardField{"Lastname", DetailFieldText, DetailSpecialLastName},
    StandardField{"Firstname", DetailFieldText, DetailSpecialFirstName},
    StandardField{"ID", DetailFieldText, DetailSpecialUnique},
    StandardField{"Birthdate", DetailFieldDate, DetailSpecialBirthdate},
    StandardField{"Email", DetailFieldText, DetailSpecialEmail},
    StandardField{"Height", DetailFieldText, DetailSpecialHeight},
    StandardField{"Sort", DetailFieldText, DetailSpecialSort},
};

QString Section()
{
    return QString::fromLatin1(kDefaultDetailsSection);
}

void AddStandardSubjectFields(DetailFields& fields)
{
    for (const StandardField& standard : kStandardSubjectFields) {
        DetailFieldDef definition;
        definition.Scope = DetailScopeJob;
        // Each fallback makes new ids, so the standard fields keep theirs into the next run only
        // once the set has been saved.
        definition.Id = NewDetailFieldId();
        definition.Name = QString::fromLatin1(standard.name);
        definition.Type = standard.type;
        definition.Special = standard.special;
        fields.Add(definition);
    }
}

DetailFieldSet& JobFileDefaultSet()
{
    static DetailFieldSet fieldSet;
    return fieldSet;
}

// Whether the set was read from the settings or given; either way it is not read again.
bool g_jobFileDefaultFilled = false;

CommonDetailFieldSetSource g_commonSource = nullptr;

} // namespace

void AddStandardDetailsFields(DetailFieldSet& fieldSet)
{
    const QString section = Section();
    // The result of the read decides, not the length of the list: a successful read of an empty
    // list adds no standard fields.
    if (!ReadDetailFieldsFromRegistry(section, QString::fromLatin1(kSubjectFieldsValue), fieldSet.ItemFields))
        AddStandardSubjectFields(fieldSet.ItemFields);
    // A failed read has no fallback here, unlike the subject list.
    for (const FieldsValue& value : kFieldsValues)
        ReadDetailFieldsFromRegistry(section, QString::fromLatin1(value.name), fieldSet.*value.member);
    for (const TagsValue& value : kTagsValues)
        ReadDetailTagCodesFromRegistry(section, QString::fromLatin1(value.name), fieldSet.*value.member);
}

bool SaveDefaultDetailFieldSet(const DetailFieldSet& fieldSet)
{
    const QString section = Section();
    bool saved = WriteDetailFieldsToRegistry(section, QString::fromLatin1(kSubjectFieldsValue), fieldSet.ItemFields);
    // The write stands left of the && so that an earlier failure does not skip the remaining
    // values.
    for (const FieldsValue& value : kFieldsValues)
        saved = WriteDetailFieldsToRegistry(section, QString::fromLatin1(value.name), fieldSet.*value.member) && saved;
    for (const TagsValue& value : kTagsValues)
        saved = WriteDetailTagCodesToRegistry(section, QString::fromLatin1(value.name), fieldSet.*value.member) && saved;
    return saved;
}

const DetailFieldSet& GetJobFileDefaultDetailFieldSet()
{
    DetailFieldSet& fieldSet = JobFileDefaultSet();
    if (!g_jobFileDefaultFilled) {
        // Set before the read, so that a read that throws is not repeated on every call; what was
        // filled before the throw stays in use.
        g_jobFileDefaultFilled = true;
        try {
            AddStandardDetailsFields(fieldSet);
        } catch (const std::exception&) {
            qCWarning(lcDocument).noquote()
                << "The default detail fields could not be read whole:" << DescribeCurrentException();
        }
    }
    return fieldSet;
}

void SetJobFileDefaultDetailFieldSet(const DetailFieldSet& fieldSet)
{
    // Marks the set as filled even if it was never read, so that a later first call to the getter
    // does not read the settings over it.
    g_jobFileDefaultFilled = true;
    JobFileDefaultSet() = fieldSet;
    // The new set is already in force for this run, whether or not the save succeeds.
    SaveDefaultDetailFieldSet(fieldSet);
}

void EditDefaultDetailFields(QWidget* parent)
{
    // Edits a copy, so that cancelling the sheet leaves the default set as it was.
    DetailFieldSet edited = GetJobFileDefaultDetailFieldSet();
    if (RunDetailFieldsSheet(parent, edited))
        SetJobFileDefaultDetailFieldSet(edited);
}

CommonDetailFieldSetSource SetCommonDetailFieldSetSource(CommonDetailFieldSetSource source)
{
    return std::exchange(g_commonSource, source);
}

const DetailFieldSet& GetDefaultDetailFieldSet(std::int32_t kind)
{
    // Any kind but SQL takes this path, kNoBackEnd included.
    if (kind != kSqlBackEnd)
        return GetJobFileDefaultDetailFieldSet();
    if (g_commonSource)
        return g_commonSource();
    qCWarning(lcDocument) << "No source of the common detail fields is installed; SQL jobs start without any.";
    // Static because the caller receives a reference that must outlive the call.
    static const DetailFieldSet empty;
    return empty;
}
