/*
 * Builds a small job through the document's own calls and gives the cases short ways to match
 * images, flag them and question info sources. The constructor creates fields, folder, people and
 * images in that order, since each step uses ids from the ones before. Afterwards the images are
 * addressed by number: the matching methods pass the number to the document, while the flag
 * methods turn it into an id and then into a match entry. Failed expectations in the helpers are
 * reported in the test that is running.
 */
#include "objectimagesjob.h"

#include "../details/fieldlist.h"

#include "document/detailfieldset.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/images/imagecolorsettings.h"

namespace {

// Makes a text field. The special kind marks what a field is used for, such as the first name, and
// a field without one is found by its name alone.
DetailFieldDef Field(const char* name, std::uint32_t special = DetailSpecialNone)
{
    DetailFieldDef field;
    field.Scope = DetailScopeJob;
    field.Name = QString::fromUtf8(name);
    field.Special = special;
    field.Type = DetailFieldText;
    return field;
}

// Turns names into the ids the document gave the fields, so the fields must be set in the document
// before values for them can be built.
DetailValues Named(const DetailFields& fields, const std::vector<std::pair<const char*, QString>>& values)
{
    DetailValues result;
    for (const auto& [name, text] : values)
        result.SetValue(fields.GetByName(QString::fromUtf8(name)).Id, oleauto::Variant(text));
    return result;
}

} // namespace

ObjectImagesJob::ObjectImagesJob(CTheDocument& document)
    : document(document)
{
    document.SetJobDetailFields(FieldList({Field("Folder")}));
    document.SetSubjectDetailFields(FieldList({Field("First", DetailSpecialFirstName), Field("Last", DetailSpecialLastName)}));
    document.SetImageDetailFields(FieldList({Field("Caption")}));
    document.SetJobDetails(Named(document.GetDetailFieldSet().JobFields, {{"Folder", QStringLiteral("Main hall")}}));

    room = document.CreateFolder(CObjectID(), QStringLiteral("Room 1"), DetailValues());
    const DetailFields& subjectFields = document.GetSubjectDetailFields();
    ann = document.CreateSubject(room, QString(), Named(subjectFields, {{"First", QStringLiteral("Ann")}, {"Last", QStringLiteral("Lee")}}));
    bo = document.CreateSubject(room, QString(), Named(subjectFields, {{"First", QStringLiteral("Bo")}, {"Last", QStringLiteral("Park")}}));
    cy = document.CreateSubject(CObjectID(), QString(), Named(subjectFields, {{"First", QStringLiteral("Cy")}, {"Last", QStringLiteral("Ng")}}));
    lee = document.CreateFamily(CObjectID(), room, QStringLiteral("Lee"), DetailValues());
    park = document.CreateFamily(CObjectID(), room, QStringLiteral("Park"), DetailValues());
    // Needs both ids, so it comes after the family and the subject have been created.
    document.AddFamilyMember(lee, ann);

    for (int number = 1; number <= 7; ++number) {
        NewImageData data;
        data.FilePath = QStringLiteral("D:\\Shots\\Pic%1.jpg").arg(number);
        m_images.push_back(document.InsertImage(kIndividualImages, -1, data, 0, ImageColorSettings()));
        // Image() counts on this: the image at index n - 1 has to be the one the document numbers
        // n. An ASSERT macro cannot stand in a constructor, because it returns from the function.
        EXPECT_EQ(document.GetImageNumber(m_images.back()), number);
    }
}

CObjectID ObjectImagesJob::Image(std::int32_t number) const
{
    // The range is 1 to 7. Number 0 becomes a huge index after the cast and number 8 becomes index
    // 7, and at() throws for both.
    return m_images.at(static_cast<std::size_t>(number - 1));
}

std::vector<CObjectID> ObjectImagesJob::Images(std::initializer_list<std::int32_t> numbers) const
{
    std::vector<CObjectID> images;
    for (const std::int32_t number : numbers)
        images.push_back(Image(number));
    return images;
}

// Asks the back end, since the tag differs between a job file and a database, and checks only the
// part both share.
QString ObjectImagesJob::Tag(std::int32_t number)
{
    const QString tag = document.GetImageName(Image(number), false);
    EXPECT_TRUE(tag.contains(QStringLiteral("Pic%1").arg(number))) << tag.toStdString();
    return tag;
}

QString ObjectImagesJob::FileName(std::int32_t number)
{
    const QString name = document.GetImageName(Image(number), true);
    // From "D:\Shots\Pic3.jpg" this takes "Pic3.jpg". Without a backslash lastIndexOf gives -1, so
    // the text is taken from 0 and stays whole.
    const QString last = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    EXPECT_TRUE(last.startsWith(QStringLiteral("Pic%1").arg(number))) << name.toStdString();
    return last;
}

void ObjectImagesJob::MatchSubject(std::int32_t number, const CObjectID& subject, bool primary)
{
    document.MatchNumberWithSubject(number, subject);
    // Has to follow the matching, because the flag belongs to the match entry and not to the
    // image. It runs for false too, so the match ends up in the state asked for.
    SetPrimary(number, primary);
}

void ObjectImagesJob::MatchFamily(std::int32_t number, const CObjectID& family, bool primary)
{
    document.MatchNumberWithFamily(number, family);
    SetPrimary(number, primary);
}

void ObjectImagesJob::MatchFolder(std::int32_t number, const CObjectID& folder, bool primary)
{
    document.MatchNumberWithFolder(number, folder);
    SetPrimary(number, primary);
}

void ObjectImagesJob::SetPrimary(std::int32_t number, bool primary)
{
    document.SetPrimaryImage(document.GetImageMatchEntry(Image(number)), primary);
}

bool ObjectImagesJob::IsPrimary(std::int32_t number)
{
    return document.IsPrimaryImage(document.GetImageMatchEntry(Image(number)));
}

// Keeps three outcomes apart: "(none)" when the source gives no answer, an empty text when the
// answer is not a string, and otherwise the string itself.
QString ObjectImagesJob::Answer(CInfoSource& source, const QString* scope, const char* key, std::int32_t mode)
{
    oleauto::Variant result;
    if (!source.GetField(scope, QString::fromUtf8(key), 0, result, mode))
        return QStringLiteral("(none)");
    return result.vt() == VT_BSTR ? QString::fromUtf16(result.get().bstrVal) : QString();
}

std::string ObjectImagesCaseName(const ::testing::TestParamInfo<ObjectImagesCase>& info)
{
    return info.param.name;
}

void PrintTo(const ObjectImagesCase& imagesCase, std::ostream* out)
{
    *out << imagesCase.name;
}
