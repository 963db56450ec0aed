/*
 * Builds a small job in a document and offers the helpers with which cases change and question it.
 * The constructor defines the fields first, because the values of folders, subjects and families
 * are then given by field name and stored by field id. Folders come next, then the subjects and
 * the family that are placed in them. The other methods work on the same document, so a change of
 * fields or codes is seen by every later call, and Answer() turns what an info source returns into
 * a text that can be compared.
 */
#include "namingjob.h"

#include "../details/fieldlist.h"

#include "document/detailfieldset.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

DetailValues Values(const DetailFields& fields, const std::vector<std::pair<const char*, QString>>& values)
{
    DetailValues result;
    for (const auto& [name, text] : values) {
        const DetailFieldDef& field = fields.GetByName(QString::fromUtf8(name));
        // Integer fields get a number and not its text, so grade 4 sorts before 10. toInt() gives
        // 0 for a text that is no number.
        result.SetValue(field.Id, field.Type == DetailFieldInteger ? oleauto::Variant(text.toInt())
                                                                   : oleauto::Variant(text));
    }
    return result;
}

// Works on its own copy, so all other codes stay as they were. Both codes are written each time,
// with the flag set when the text is empty; an empty argument therefore clears a code that was set
// before.
DetailTagCodes WithCodes(DetailTagCodes codes, const QString& name, const QString& sorting)
{
    codes.Entries[kTagCodeName] = TagCode{name.isEmpty(), name};
    codes.Entries[kTagCodeSorting] = TagCode{sorting.isEmpty(), sorting};
    return codes;
}

} // namespace

// The picture's path is made from files, so files has to be declared before picture in the class.
NamingJob::NamingJob(CTheDocument& document)
    : document(document)
    , picture(files.filePath(QStringLiteral("logo.PNG")))
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A fatal assertion returns from its function and cannot be used in a constructor, so a failed
    // save is noted and the set-up goes on.
    EXPECT_TRUE(image.save(picture, "PNG"));

    document.SetJobDetailFields(FieldList({NamedField("Venue")}));
    document.SetFolderDetailFields(FieldList({NamedField("School"), NamedField("Room"), NamedField("Motto")}));
    // The order counts: a field can be named by its number, and Middle is the third. The field
    // "folder" shares its name with a built-in key.
    document.SetSubjectDetailFields(
        FieldList({NamedField("Title"), NamedField("First", DetailSpecialFirstName), NamedField("Middle"),
                   NamedField("Last", DetailSpecialLastName), NamedField("Grade", DetailSpecialNone, DetailFieldInteger),
                   NamedField("School"), NamedField("folder"), NamedField("Size", DetailSpecialHeight)}));
    document.SetFamilyDetailFields(FieldList({NamedField("Motto"), NamedField("Pets")}));
    document.SetJobDetails(Values(document.GetDetailFieldSet().JobFields, {{"Venue", QStringLiteral("Hall")}}));

    const DetailFields& folderFields = document.GetFolderDetailFields();
    // School and Motto are set on folder A only, so folder B and its subjects get them through the
    // parent. Folder C stands apart and has no values.
    folderA = document.CreateFolder(CObjectID(), QStringLiteral("Hill School"),
                                    Values(folderFields, {{"School", QStringLiteral("Hill")},
                                                          {"Motto", QStringLiteral("Be kind")}}));
    folderB = document.CreateFolder(folderA, QStringLiteral("12b"), Values(folderFields, {{"Room", QStringLiteral("R1")}}));
    folderC = document.CreateFolder(CObjectID(), QStringLiteral("Empty"), DetailValues());
    ann = AddSubject(folderB, {{"First", QStringLiteral("Ann")},
                               {"Last", QStringLiteral("Lee")},
                               {"Grade", QStringLiteral("4")},
                               {"folder", picture}});
    // An empty folder id leaves Bo without a home folder.
    bo = AddSubject(CObjectID(), {{"First", QStringLiteral("Bo")},
                                  {"Last", QStringLiteral("Park")},
                                  {"Grade", QStringLiteral("10")},
                                  {"folder", QStringLiteral("own")}});
    smith = AddFamily(QStringLiteral("Smith (2 children)"),
                      {{"Motto", QStringLiteral("Smiths first")}, {"Pets", QStringLiteral("Cat")}});
    // Folder A is an added link, as AddFamily() has already made folder C the family's home.
    document.AddFamilyFolder(smith, folderA);
    document.AddFamilyMember(smith, ann);
}

CObjectID NamingJob::SubjectField(const char* name)
{
    return document.GetSubjectDetailFields().GetByName(QString::fromUtf8(name)).Id;
}

CObjectID NamingJob::FolderField(const char* name)
{
    return document.GetFolderDetailFields().GetByName(QString::fromUtf8(name)).Id;
}

// Keeps the whole definitions, with their ids, in the document's order and not in that of the
// names. Names are compared with case, and one that matches no field has no effect. The kept
// fields are gathered in a separate list because fields refers to the document's own.
void NamingJob::KeepSubjectFields(const std::vector<QString>& names)
{
    const DetailFields& fields = document.GetSubjectDetailFields();
    DetailFields kept;
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (std::find(names.begin(), names.end(), fields.GetAt(i).Name) != names.end())
            kept.Add(fields.GetAt(i));
    }
    document.SetSubjectDetailFields(kept);
}

void NamingJob::SetSubjectCodes(const QString& name, const QString& sorting)
{
    document.SetSubjectTagCodes(WithCodes(document.GetSubjectTagCodes(), name, sorting));
}

void NamingJob::SetFamilyCodes(const QString& name, const QString& sorting)
{
    document.SetFamilyTagCodes(WithCodes(document.GetFamilyTagCodes(), name, sorting));
}

CObjectID NamingJob::AddFamily(const QString& name, const std::vector<std::pair<const char*, QString>>& values)
{
    // Every family made here has folder C as its home.
    return document.CreateFamily(CObjectID(), folderC, name, Values(document.GetFamilyDetailFields(), values));
}

CObjectID NamingJob::AddSubject(const CObjectID& folder, const std::vector<std::pair<const char*, QString>>& values)
{
    return document.CreateSubject(folder, QString(), Values(document.GetSubjectDetailFields(), values));
}

// Gives "(none)" when the source has no answer, and an empty text both for an empty value and for
// one that is not text, such as a picture. Where that difference matters, a case has to look at
// the variant itself.
QString NamingJob::Answer(CInfoSource& source, const QString* scope, const char* key, std::int32_t mode)
{
    oleauto::Variant result;
    if (!source.GetField(scope, QString::fromUtf8(key), 0, result, mode))
        return QStringLiteral("(none)");
    return result.vt() == VT_BSTR ? QString::fromUtf16(result.get().bstrVal) : QString();
}

std::string NamingCaseName(const NamingCase& namingCase)
{
    return namingCase.name;
}

// GoogleTest finds this function by the type of its argument and prints the name in messages;
// without it, a type that cannot be printed is shown as raw bytes.
void PrintTo(const NamingCase& namingCase, std::ostream* out)
{
    *out << namingCase.name;
}
