// Gives a whole page of objects a value in one step (numbering, random codes, one
// shared text), so a studio need not type them one by one; the choices come from the page's
// populate dialog.

#include "document/thedocument.h"

#include "document/backendhost.h"
#include "document/details/documentdetailslog.h"
#include "document/details/levelwrites.h"
#include "document/details/populateinfosource.h"
#include "document/details/populatesettings.h"
#include "document/details/populatevalues.h"
#include "document/details/tagstext.h"
#include "foundation/errors/messagepresenter.h"

#include <QCoreApplication>

#include <memory>

namespace {

// What sets one level apart: its special name ("{label}", "{tag}"), how that one is read and
// stored, and the info sources of its objects.
struct PopulateLevel {
    // The level is referred to, not copied, so a kind must not outlive the level it names.
    const DetailLevel& level;
    const char* special;
    // Reads the special name's value as one text. It must fit setSpecial, because the text read
    // here is the current value that goes with the new one into the store step.
    QString (*specialText)(CTheDocument& document, const CObjectID& object);
    SpecialStore setSpecial;
    std::unique_ptr<PopulateInfoSource> (*sources)(CTheDocument& document);
};

// Gives every source class a maker of one signature, so that a level can name its class through a
// plain function pointer. Each call makes a new source, and nothing collected in one run is
// carried into the next.
template <class Source>
std::unique_ptr<PopulateInfoSource> SourcesOf(CTheDocument& document)
{
    return std::make_unique<Source>(document);
}

// The field name is put in after the translation, so the text looked up stays the same for every
// field.
QString RanOutMessage(const QString& field)
{
    return QCoreApplication::translate("Populate", "No more unique values can be made for the field \"%1\": every "
                                                   "value the chosen kind and length allow is taken. Choose a "
                                                   "longer length or another kind. Nothing was changed.")
        .arg(field);
}

// Works in three steps: read the current value of every object, make all new values, then store
// them. Nothing is stored until every value exists, which is what lets the message say that
// nothing was changed.
void Populate(CTheDocument& document, const PopulateLevel& kind, const std::vector<CObjectID>& objects)
{
    const PopulateSettings settings = GetPopulateSettings(kind.level.page);
    // A field that is not found, or one that is neither text nor integer, ends the run silently
    // before any object is read.
    const std::optional<DetailFieldDef> field = FindLevelField(document, kind.level, settings.Field, kind.special);
    if (!field || (field->Type != DetailFieldText && field->Type != DetailFieldInteger))
        return;
    const bool special = IsSpecialName(settings.Field, kind.special);
    FieldValueMap current;
    // The map has one entry per object, so an object listed twice still has one current value.
    for (const CObjectID& object : objects)
        current[object] = special ? oleauto::Variant(kind.specialText(document, object))
                                  : (document.*kind.level.value)(object, field->Id);
    const std::unique_ptr<PopulateInfoSource> sources = kind.sources(document);
    const std::optional<FieldValueMap> values = GeneratePopulateValues(settings, *field, objects, current, *sources);
    if (!values) {
        qCWarning(lcDocumentDetails).noquote() << "Populating" << settings.Field << "ran out of unique values";
        // The document may have no host; the message is then shown without a parent window.
        BackEndHost* host = document.GetBackEndHost();
        ShowMessage(RanOutMessage(settings.Field), QMessageBox::Warning, QMessageBox::Ok,
                    host ? host->GetMainWindow() : nullptr);
        return;
    }
    // The level's own setter goes along only when the settings name the special value; for an
    // ordinary field a null pointer is passed instead.
    StoreChangedValues(document, kind.level, *field, special ? kind.setSpecial : nullptr, objects, current, *values);
}

} // namespace

void CTheDocument::PopulateItemFields(const std::vector<CObjectID>& subjects)
{
    // Built once, at the first call. The lambdas capture nothing, which lets them become plain
    // function pointers, and they get the document as an argument, so one kind serves every
    // document.
    static const PopulateLevel kind{
        SubjectLevel(), "{label}",
        [](CTheDocument& document, const CObjectID& subject) { return document.GetSubjectLabel(subject); },
        [](CTheDocument& document, const CObjectID& subject, const QString& text) {
            document.SetSubjectLabels(subject, text);
        },
        SourcesOf<ItemPopulateInfoSource>};
    Populate(*this, kind, subjects);
}

void CTheDocument::PopulateFamilyFields(const std::vector<CObjectID>& families)
{
    static const PopulateLevel kind{
        FamilyLevel(), "{label}",
        [](CTheDocument& document, const CObjectID& family) { return document.GetFamilyLabel(family); },
        [](CTheDocument& document, const CObjectID& family, const QString& text) {
            document.SetFamilyLabel(family, text);
        },
        SourcesOf<FamilyPopulateInfoSource>};
    Populate(*this, kind, families);
}

void CTheDocument::PopulateFolderFields(const std::vector<CObjectID>& folders)
{
    // Reading and writing differ here: all tags of a folder are read as one joined text, but the
    // new text is handed over as a single tag and is not split again.
    static const PopulateLevel kind{
        FolderLevel(), "{tag}",
        [](CTheDocument& document, const CObjectID& folder) { return JoinTags(document.GetFolderTags(folder)); },
        [](CTheDocument& document, const CObjectID& folder, const QString& text) {
            document.SetFolderTags(folder, {text});
        },
        SourcesOf<FolderPopulateInfoSource>};
    Populate(*this, kind, folders);
}
