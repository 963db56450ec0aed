// Re-casing one text field, or the name, of many subjects, families or folders at once, by the
// choice the change-case dialog left for the page.

#include "document/thedocument.h"

#include "document/details/changecasechoice.h"
#include "document/details/changevaluescase.h"
#include "document/details/detailvalue.h"
#include "document/details/levelwrites.h"

namespace {

// What sets one level apart: whether its objects' own names can be re-cased ("{name}"), how a
// name is read and stored, and whether the current values are compared as texts.
struct ChangeCaseLevel {
    const DetailLevel& level;
    const char* special; // null: the level has no name of its own to offer
    QString (*name)(CTheDocument& document, const CObjectID& object);
    SpecialStore rename;
    bool currentAsText;
};

void ChangeCase(CTheDocument& document, const ChangeCaseLevel& kind, const std::vector<CObjectID>& objects)
{
    const ChangeCaseChoice choice = GetChangeCaseChoice(kind.level.page);
    const std::optional<DetailFieldDef> field = FindLevelField(document, kind.level, choice.Field, kind.special);
    if (!field || field->Type != DetailFieldText)
        return;
    const bool special = IsSpecialName(choice.Field, kind.special);
    FieldValueMap current;
    for (const CObjectID& object : objects) {
        if (special) {
            current[object] = oleauto::Variant(kind.name(document, object));
            continue;
        }
        oleauto::Variant value = (document.*kind.level.value)(object, field->Id);
        current[object] = kind.currentAsText ? oleauto::Variant(DetailValueToText(value)) : std::move(value);
    }
    const FieldValueMap values = ChangeValuesCase(choice, objects, current);
    StoreChangedValues(document, kind.level, *field, special ? kind.rename : nullptr, objects, current, values);
}

} // namespace

void CTheDocument::ChangeItemFieldsCase(const std::vector<CObjectID>& subjects)
{
    static const ChangeCaseLevel kind{SubjectLevel(), nullptr, nullptr, nullptr, false};
    ChangeCase(*this, kind, subjects);
}

void CTheDocument::ChangeFamilyFieldsCase(const std::vector<CObjectID>& families)
{
    static const ChangeCaseLevel kind{
        FamilyLevel(), "{name}",
        [](CTheDocument& document, const CObjectID& family) { return document.GetFamilyName(family); },
        [](CTheDocument& document, const CObjectID& family, const QString& name) {
            document.RenameFamily(family, name);
        },
        true};
    ChangeCase(*this, kind, families);
}

void CTheDocument::ChangeFolderFieldsCase(const std::vector<CObjectID>& folders)
{
    static const ChangeCaseLevel kind{
        FolderLevel(), "{name}",
        [](CTheDocument& document, const CObjectID& folder) { return document.GetFolderName(folder); },
        [](CTheDocument& document, const CObjectID& folder, const QString& name) {
            document.RenameFolder(folder, name);
        },
        true};
    ChangeCase(*this, kind, folders);
}
