/*
 * Runs field and graphic lookups of a document against a real job-file back end. The fixture
 * writes two small picture files into a temporary folder, defines four job fields and stores the
 * file paths as their values. The tests then ask by field name or by path through the document, or
 * ask the back end directly to locate a file. The last argument of the lookups is the mode: 0 asks
 * for a text and 1 for an image. What is compared is the returned flag together with the variant,
 * because a lookup can succeed and still leave the variant empty.
 */
#include "com/errorinfo.h"
#include "document/detailfieldset.h"
#include "document/details/details.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "foundation/graphics/graphic.h"
#include "designengine/graphicelements.h"
#include "imaging/engine.h"
#include "storage/comptr.h"
#include "win/hresult.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The explicit length keeps the trailing zero bytes, which the constructor would otherwise take as
// the end of the string.
const QByteArray kPlaceableMetafile("\xd7\xcd\xc6\x9a\0\0\0\0", 8);

QString Text(const oleauto::Variant& value)
{
    // The type is tested before the union member is read. A variant of another type gives a null
    // QString, which compares equal to an empty text, so vt() is needed to tell "no text" from
    // "empty text".
    return value.vt() == VT_BSTR ? QString::fromUtf16(value.get().bstrVal) : QString();
}

DetailFieldDef Field(const char* id, const char* name, std::uint32_t type = DetailFieldText)
{
    DetailFieldDef field;
    field.Id = QString::fromUtf8(id);
    field.Name = QString::fromUtf8(name);
    field.Type = type;
    return field;
}

// A document on the job-file back end whose job has the fields "Photographer" (a text),
// "Logo" (a graphic field naming a picture file), "Stamp" (a metafile) and "Missing" (a
// file that does not exist), with a bitmap and a metafile in the test's folder.
class DocumentEntityLookup : public ::testing::Test {
protected:
    // A failed ASSERT here ends the setup, and the test body is then not run on half-made files.
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        RegisterGraphicElements();
        ASSERT_TRUE(folder.isValid());
        QImage picture(4, 3, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before it is saved.
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(bitmapPath, "PNG"));
        QFile drawing(vectorPath);
        ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
        drawing.write(kPlaceableMetafile);
        // Closing flushes the buffered bytes, so a later reader finds the whole file on disk.
        drawing.close();

        document.SetImpl(backEnd);
        // This is a reference, so the fields and values below go straight into the entities the
        // document looks up through its back end.
        JobFileEntities& entities = backEnd->GetEntities();
        entities.FieldSet.JobFields.Add(Field("1", "Photographer"));
        entities.FieldSet.JobFields.Add(Field("2", "Logo", DetailFieldGraphic));
        entities.FieldSet.JobFields.Add(Field("3", "Stamp", DetailFieldGraphic));
        entities.FieldSet.JobFields.Add(Field("4", "Missing", DetailFieldGraphic));
        // Values are tied to fields by id and not by position: the value under "2" belongs to
        // "Logo", the one under "3" to "Stamp".
        entities.JobDetails.SetValue(QStringLiteral("1"), oleauto::Variant(QStringLiteral("Ann Lee")));
        entities.JobDetails.SetValue(QStringLiteral("2"), oleauto::Variant(bitmapPath));
        entities.JobDetails.SetValue(QStringLiteral("3"), oleauto::Variant(vectorPath));
        entities.JobDetails.SetValue(QStringLiteral("4"), oleauto::Variant(folder.filePath(QStringLiteral("gone"))));
    }

    // Joins the field definitions and the job's values anew on each call, so it reflects what the
    // document holds at that moment.
    CDetails JobDetails() { return CDetails(document.GetDetailFieldSet().JobFields, document.GetJobDetails()); }

    // Members are built in the order they are declared. The two paths are computed from the folder
    // and the back end is constructed with the document, so neither pair may be swapped. The
    // folder is destroyed last, after the objects that may have read its files.
    QTemporaryDir folder;
    const QString bitmapPath = folder.filePath(QStringLiteral("logo.PNG"));
    const QString vectorPath = folder.filePath(QStringLiteral("stamp.wmf"));
    CTheDocument document{0};
    std::shared_ptr<CTheDocumentQZH> backEnd = std::make_shared<CTheDocumentQZH>(document);
};

TEST_F(DocumentEntityLookup, AnswersAJobDetailFieldWithoutScope)
{
    oleauto::Variant result;
    // The field is defined as "Photographer", so this also shows that the name is matched without
    // regard to case.
    EXPECT_TRUE(document.GetField(nullptr, QStringLiteral("PHOTOGRAPHER"), 0, result, 0));
    EXPECT_EQ(Text(result), QStringLiteral("Ann Lee"));

    // The date fields come first, and a scope keeps the detail fields out.
    const QString fileScope = QStringLiteral("file");
    // A fresh variant is used, as the one above already holds a text and could not show that a
    // refusal leaves the result empty.
    oleauto::Variant scoped;
    EXPECT_FALSE(document.GetField(&fileScope, QStringLiteral("photographer"), 0, scoped, 0));
    EXPECT_EQ(scoped.vt(), VT_EMPTY);
}

// The flag and the variant type are separate expectations, since true with VT_EMPTY means "the
// field exists but has nothing to show".
struct ImageModeCase {
    const char* name;
    const char* key;
    bool answered;
    VARTYPE result;
};

// GoogleTest finds this by the type's namespace and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const ImageModeCase& c, std::ostream* os) { *os << c.name; }

class DocumentJobFieldImage : public DocumentEntityLookup, public ::testing::WithParamInterface<ImageModeCase> {};

TEST_P(DocumentJobFieldImage, FollowsTheFieldsGraphic)
{
    oleauto::Variant result;
    EXPECT_EQ(document.GetJobField(JobDetails(), QString::fromUtf8(GetParam().key), 0, result, 1),
              GetParam().answered);
    EXPECT_EQ(result.vt(), GetParam().result);
}

// "missing" and "photographer" are fields whose values, a path to no file and "Ann Lee", yield no
// graphic: they are answered with an empty result. "stamp" yields a graphic that is not a bitmap,
// and "location" is not a field, so both are refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, DocumentJobFieldImage,
    ::testing::Values(ImageModeCase{"NoSuchGraphicLeavesTheResult", "missing", true, VT_EMPTY},
                      ImageModeCase{"VectorGraphicIsNoImage", "stamp", false, VT_EMPTY},
                      ImageModeCase{"UnknownField", "location", false, VT_EMPTY},
                      ImageModeCase{"TextThatNamesNoFile", "photographer", true, VT_EMPTY}),
    [](const auto& info) { return std::string(info.param.name); });

// In image mode a bitmap graphic is handed out as its render element, which carries the
// graphic's content id as its identity.
TEST_F(DocumentEntityLookup, HandsOutABitmapGraphicAsItsElement)
{
    oleauto::Variant result;
    ASSERT_TRUE(document.GetJobField(JobDetails(), QStringLiteral("logo"), 0, result, 1));
    // This must be fatal, because punkVal is read next and is meaningful for VT_UNKNOWN alone.
    ASSERT_EQ(result.vt(), VT_UNKNOWN);
    ComPtr<IDesignElement> element;
    ASSERT_EQ(result.get().punkVal->QueryInterface(IID_IDesignElement,
                                                   reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())),
              S_OK);
    ElementIdentity identity{};
    ASSERT_EQ(element->GetIdentity(&identity), S_OK);
    // The graphic is fetched a second time by its path, so the element's identity has to equal the
    // id of that separately requested entry.
    EXPECT_EQ(identity, document.GetGraphic(bitmapPath, false).Graphic.GetId());
    ComPtr<IBitmapGraphic> bitmap;
    EXPECT_EQ(element->QueryInterface(IID_IBitmapGraphic, reinterpret_cast<void**>(bitmap.ReleaseAndGetAddressOf())),
              S_OK);
}

TEST_F(DocumentEntityLookup, TakesAnUnknownKeyAsAGraphicOnlyInImageMode)
{
    oleauto::Variant result;
    // The file exists, but in text mode a key that is no field is not tried as a path.
    EXPECT_FALSE(document.GetField(nullptr, vectorPath, 0, result, 0));
    // A vector graphic of that key is no image; no graphic at all is no answer either.
    EXPECT_FALSE(document.GetField(nullptr, vectorPath, 0, result, 1));
    EXPECT_FALSE(document.GetField(nullptr, folder.filePath(QStringLiteral("gone")), 0, result, 1));
    EXPECT_EQ(result.vt(), VT_EMPTY);
    // The same variant has come through three refusals still empty, so the element found in it
    // afterwards stems from this call.
    EXPECT_TRUE(document.GetField(nullptr, bitmapPath, 0, result, 1));
    EXPECT_EQ(result.vt(), VT_UNKNOWN);
}

TEST_F(DocumentEntityLookup, FindsFieldFilesByTheirUsualExtensions)
{
    // The title has no extension while the file on disk is "logo.PNG", so the back end has to
    // append one itself.
    const QString title = folder.filePath(QStringLiteral("logo"));
    EXPECT_EQ(backEnd->LocateFieldFile(title), title + QStringLiteral(".PNG"));
    const CGraphicEntry graphic = document.GetGraphic(title, false);
    EXPECT_EQ(graphic.Graphic.GetKind(), CGraphic::Bitmap);
    // The entry keeps the name it was asked for, without the extension that was found.
    EXPECT_EQ(graphic.Name, title);
    EXPECT_EQ(document.GetGraphic(QString(), false).Graphic.GetKind(), CGraphic::Empty);

    // The extension written in lower case is found as well.
    const QString lower = folder.filePath(QStringLiteral("crest"));
    // The copy still holds PNG data under a .jpeg name, which does not matter here because just
    // the file name is looked for.
    ASSERT_TRUE(QFile::copy(bitmapPath, lower + QStringLiteral(".jpeg")));
    EXPECT_EQ(backEnd->LocateFieldFile(lower), lower + QStringLiteral(".jpeg"));
}

} // namespace
