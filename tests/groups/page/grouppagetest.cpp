// The group page over a job file and over an SQL job: its id and texts, the fields its
// template asks for, its size and root items laid out with the group's image and names.
#include "groups/groupsjobs.h"
#include "support/grouppages/grouppagesupport.h"

#include "designengine/barcodeelements.h"
#include "designengine/designpage.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "designengine/parseitems.h"
#include "document/groupnames/groupnames.h"
#include "document/groupnames/placenametext.h"
#include "document/templates/designcatalogues.h"
#include "document/templates/designs.h"
#include "foundation/files/imagepaths.h"
#include "foundation/graphics/colorcorrection.h"
#include "groups/page/grouppage.h"
#include "imaging/engine.h"
#include "imaging/units.h"
#include "oleauto/bstr.h"
#include "platform/designengine/designenginetestsupport.h"
#include "render/interfacequery.h"
#include "document/templates/designcataloguesupport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

using designenginetest::Make;

// A catalogue of the test's own over a folder of templates "Class" (8 × 10 inches),
// "Metric" (254 × 203.2 mm) and "Codes" (Class with a barcode of the fields).
class TestCatalogue {
public:
    // The application's template folders are remembered in the initialiser, before the body
    // replaces them with an empty list. The catalogue then works from the test's own folder, and
    // the destructor can put the setting back for the tests that follow.
    TestCatalogue()
        : m_applicationFolders(GetImagePaths(ImagePathKind::Designs, kApplicationPaths))
    {
        SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {});
        // Saving a template creates design elements, so the engines have to be registered first.
        designenginetest::RegisterEngines();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(SaveGroupTemplate(m_folder.filePath(QStringLiteral("Class.qxw")), qyvImage::kUnitInches, 8.0, 10.0));
        EXPECT_TRUE(
            SaveGroupTemplate(m_folder.filePath(QStringLiteral("Metric.qxw")), qyvImage::kUnitMillimetres, 254.0, 203.2));
        EXPECT_TRUE(SaveGroupTemplate(m_folder.filePath(QStringLiteral("Codes.qxw")), qyvImage::kUnitInches, 8.0, 10.0,
            QStringLiteral("@folders:School @folder:Room @Venue @group")));
        // Created last, so the source folder already holds all three templates when the catalogue
        // is pointed at it.
        designs = CreateDesigns();
        designs->SetJobSource(m_folder.path());
    }
    ~TestCatalogue() { SetImagePaths(ImagePathKind::Designs, kApplicationPaths, m_applicationFolders); }

private:
    QTemporaryDir m_folder;
    QStringList m_applicationFolders;
    DesignsChangeCounter m_changes;

public:
    // Declared last and so destroyed first, while the change counter and the template folder still
    // exist.
    std::unique_ptr<CDesigns> designs;
};

// One plain colour over the whole picture, so a case that renders the page can recognise the photo
// by a single pixel.
CObjectID Photo(CTheDocument& document, int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return InsertGroupPhoto(document, picture);
}

// The prefix is there to show that a place with text ignores it: "Guest" with "Mr" is still
// expected to read "Guest".
CGroupNames::NAME Text(const char* text, const char* prefix = "")
{
    CGroupNames::NAME place;
    place.Type = 1;
    place.Text = QString::fromUtf8(text);
    place.Prefix = QString::fromUtf8(prefix);
    return place;
}

// Front: Ann with "Dr" and "Jr", then "Guest"; Back: no places; one name placed nowhere.
CGroupNames ClassNames(const CObjectID& ann)
{
    // Used by the cases that read the names block, which expect "Front: Dr Ann Lee Jr|Guest" and
    // "Back: " from it.
    CGroupNames names;
    const std::int32_t front = names.AddRow(QStringLiteral("Front"), 0);
    names.AddName(front, CGroupNames::NAME(ann, QStringLiteral("Dr"), QStringLiteral("Jr")));
    names.AddName(front, Text("Guest", "Mr"));
    // The row is added and left empty. It must still appear in the block with its label.
    names.AddRow(QStringLiteral("Back"), 0);
    // Row -1 places the name in no row, so "Hidden" must not turn up in any block.
    names.AddName(-1, Text("Hidden"));
    return names;
}

// A null scope asks without a scope, which is not the same as an empty one, so the source gets a
// null pointer in that case. The text lives in a local variable because only its address is passed
// on.
QString Answer(CInfoSource& source, const char* scope, const char* key, std::int32_t mode = 0)
{
    const QString scopeText = QString::fromUtf8(scope ? scope : "");
    return NamingJob::Answer(source, scope ? &scopeText : nullptr, key, mode);
}

// What draws in the place of the root item's child of the name: the root's parse as drawn
// gives the root first, then each child's place in order.
ComPtr<IUnknown> Child(IUnknown* root, const char16_t* name)
{
    const auto page = Query<IDesignPage>(root, IID_IDesignPage);
    // Null is returned when the root is no page or has no child of this name. A later Query on
    // that null result is what makes a case fail.
    std::int16_t index = -1;
    if (!page || page->FindChild(name, &index) != S_OK)
        return {};
    const auto items = Make<IImageItemCollection>(CLSID_ImageItemCollection, IID_IImageItemCollection);
    // The whole 8 by 10 inch page, given by its centre at 4, 5. Mapped to 80 by 100 device units
    // this makes 10 units to the inch; the scale matters little, as only the objects are looked at
    // and nothing is drawn.
    const qyvImage::TQyvFrame frame{qyvImage::kUnitInches, 4.0, 5.0, 8.0, 10.0, 0.0};
    qyvImage::FrameMapping mapping;
    mapping.Init(frame, qyvImage::DeviceRect{0, 0, 80, 100});
    EXPECT_EQ(Query<IImageParse>(root, IID_IImageParse)->Parse(mapping, frame, ParseParameters{0, frame}, kParseTopLevel,
                  items.Get()),
        S_OK);
    ComPtr<IUnknown> entry;
    // Item 0 is the root, so each child sits one place further on than its index on the page: the
    // child with index 0 is item 1.
    EXPECT_EQ(items->GetItem(designenginetest::Index(std::int16_t(index + 1)).get(), entry.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IUnknown> drawn;
    // An entry that is no parse item leaves the result null.
    if (const auto item = Query<IImageParseItem>(entry.Get(), IID_IImageParseItem))
        item->GetObject(drawn.ReleaseAndGetAddressOf());
    return drawn;
}

// The text, freed.
QString Taken(BSTR text)
{
    // The text is copied before it is freed, and the caller must not use the BSTR afterwards.
    // SysFreeString accepts null, so a text that was never set does no harm here.
    const QString copy = oleauto::ToQString(text);
    SysFreeString(text);
    return copy;
}

// The rows of a names block as "label: name|name".
QStringList BlockRows(IUnknown* element)
{
    const auto block = Query<IGroupNamesElement>(element, IID_IGroupNamesElement);
    QStringList rows;
    // A marker instead of an empty list, so that a wrong element cannot be mistaken for a block
    // without rows.
    if (!block)
        return {QStringLiteral("(no block)")};
    // The counts start at 0, so a call that fails to set one leads to no turns of the loop.
    std::int32_t count = 0;
    block->GetRowCount(&count);
    for (std::int32_t row = 0; row < count; ++row) {
        BSTR label = nullptr;
        block->GetRowLabel(row, &label);
        std::int32_t names = 0;
        block->GetNameCount(row, &names);
        QStringList texts;
        for (std::int32_t i = 0; i < names; ++i) {
            BSTR name = nullptr;
            block->GetName(row, i, &name);
            texts.append(Taken(name));
        }
        // The colon and blank are written for every row, so a row without names gives "Back: "
        // with the blank at its end.
        rows.append(Taken(label) + QStringLiteral(": ") + texts.join(QLatin1Char('|')));
    }
    return rows;
}

// Builds the digest from its bytes without using the page's own code, so any change to the order,
// width or separators of the hashed data makes the comparison fail.
PageDigest ExpectedPageId(const QString& group, std::int32_t version)
{
    // The length is given and covers just the ten visible characters. The zero byte that belongs
    // to the prefix is appended on its own in the next step.
    QByteArray bytes("grouppage/", 10);
    bytes.append('\0');
    // Two bytes for each UTF-16 unit, low byte first, whatever the byte order of the machine: "A"
    // gives 41 00 in hexadecimal.
    for (const QChar unit : group) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    bytes.append(',');
    // The version goes in as four raw bytes, not as digits, so version 1 is 01 00 00 00. For a
    // group id of n units the hashed data is 11 + 2n + 1 + 4 + 2 bytes long.
    const qint32 little = qToLittleEndian(version);
    bytes.append(reinterpret_cast<const char*>(&little), 4);
    bytes.append(",,");
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    PageDigest id{};
    // MD5 gives 16 bytes, and as many are copied as the id holds.
    std::memcpy(id.data(), digest.constData(), id.size());
    return id;
}

// As with the list, each case receives a job and is run on both kinds. Cases that need a template
// make a TestCatalogue, and the others leave the template folders alone.
std::vector<GroupsCase> PageCases()
{
    return {
        {"IdsTextsAndProduct",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                const CObjectID image = Photo(document, 60, 40, qRgb(200, 30, 30));
                CColorCorrection correction;
                // Only two values are set; the others stay at zero and must still appear in the
                // text.
                correction.Intensity = 5;
                correction.Red = -3;
                document.SetImageColorCorrection(image, correction);
                const CObjectID page = AddPage(document, job.folderB, QString(), {image});
                const std::int32_t large = AddVersion(document, page, QStringLiteral("Large"));
                // Two separate objects for the same group and version must agree on the key, while
                // the group without a version must get a different one.
                CGroupPage first(&document, {page, large});
                CGroupPage again(&document, {page, large});
                CGroupPage other(&document, {page, 0});
                EXPECT_EQ(first.GetPageKey(), again.GetPageKey());
                EXPECT_EQ(first.GetPageKey(), ExpectedPageId(page, large));
                EXPECT_NE(first.GetPageKey(), other.GetPageKey());
                // A positive value is written with its plus sign and a negative one with its
                // minus, while zero has no sign: 5 gives I+5, -3 gives R-3 and the untouched
                // values give C0, G0, B0 and S0.
                EXPECT_EQ(first.GetColorCorrections(), QStringLiteral("I+5/C0/R-3/G0/B0/S0"));
                EXPECT_EQ(first.GetProductCode(), QStringLiteral("[group]"));
                EXPECT_EQ(first.GetTitle(), document.GetGroupTitle(page));
                // The optional third argument is put before the title, followed by a colon and a
                // blank.
                EXPECT_EQ(CGroupPage(&document, {page, 0}, QStringLiteral("Proof")).GetTitle(),
                    QStringLiteral("Proof: ") + document.GetGroupTitle(page));
                // The number and the id are those of the image added to the group. A group page
                // names no owners, as the empty references below show.
                EXPECT_EQ(first.GetObjectNumber(), QString::number(document.GetImageNumber(image)));
                EXPECT_EQ(first.GetImageID(), image);
                EXPECT_EQ(first.GetOwner(), CObjectRef());
                EXPECT_EQ(first.GetSecondOwner(), CObjectRef());
            }},
        {"NameTextsOfPlaces",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                const CGroupNames::NAME dr(job.ann, QStringLiteral("Dr"), QStringLiteral("Jr"));
                const CGroupNames::NAME plain(job.ann, QString(), QString());
                const CGroupNames::NAME suffixOnly(job.ann, QString(), QStringLiteral("Jr"));
                // A subject id that the job does not know gives an empty text, and its prefix is
                // not shown alone either.
                CGroupNames::NAME missing(QStringLiteral("no-such-subject"), QStringLiteral("Dr"), QString());
                // Neither a subject nor a text is set, so the prefix has nothing to belong to and
                // the result is empty.
                CGroupNames::NAME empty;
                empty.Prefix = QStringLiteral("Dr");
                // With an empty format the prefix, name and suffix are joined by single blanks,
                // and a missing part leaves no blank behind. A format takes over completely: the
                // extras appear only where it names them, so "@name-prefix @First @Last,
                // @name-suffix" gives "Dr Ann Lee, Jr" and "@First @Last" gives "Ann Lee".
                const struct {
                    const char* name;
                    CGroupNames::NAME place;
                    const char* format;
                    const char* text;
                } cases[] = {
                    {"PrefixNameSuffix", dr, "", "Dr Ann Lee Jr"},
                    {"NoBlanksWithoutThem", plain, "", "Ann Lee"},
                    {"SuffixOnly", suffixOnly, "", "Ann Lee Jr"},
                    {"TextIgnoresPrefix", Text("Guest", "Mr"), "@First", "Guest"},
                    {"FormatPlacesTheExtras", dr, "@name-prefix @First @Last, @name-suffix", "Dr Ann Lee, Jr"},
                    {"FormatWithoutExtrasDropsThem", dr, "@First @Last", "Ann Lee"},
                    {"SubjectNotInTheJob", missing, "", ""},
                    {"EmptyPlace", empty, "", ""},
                };
                for (const auto& c : cases) {
                    // Adds the name of the table row to a failure, which otherwise would point at
                    // the same line for every row.
                    SCOPED_TRACE(c.name);
                    EXPECT_EQ(PlaceNameText(document, c.place, QString::fromUtf8(c.format)), QString::fromUtf8(c.text));
                }
            }},
        {"FieldLookupBySourceAndScope",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                // The label makes the subject reachable by name, so a field can be asked for with
                // "Ann" as its scope.
                document.SetSubjectLabels(job.ann, QStringLiteral("Ann"));
                const CObjectID page = AddPage(document, job.folderB);
                CGroupPage source(&document, {page, 0});
                // "(none)" means that the source does not answer, while an empty string is an
                // answer. School shows the difference: the page's own folder has the field but no
                // value, so "folder" answers with an empty text, and "folders" goes on to the
                // first value it meets, "Hill". The upper-case "FOLDER" row shows that scopes
                // compare without case. Without a scope the folders are asked before the job, and
                // the document comes last.
                const struct {
                    const char* name;
                    const char* scope;
                    const char* key;
                    std::int32_t mode;
                    QString answer;
                } cases[] = {
                    {"FolderScopeIsTheOwnFolder", "folder", "Room", 0, QStringLiteral("R1")},
                    {"FolderScopeKnowsAnEmptyField", "FOLDER", "School", 0, QString()},
                    {"FoldersScopeTakesTheFirstValue", "folders", "School", 0, QStringLiteral("Hill")},
                    {"FileScopeIsTheJob", "file", "Venue", 0, QStringLiteral("Hall")},
                    {"FileScopeKnowsNoFolderField", "file", "Room", 0, QStringLiteral("(none)")},
                    {"AnotherScopeGoesToTheBase", "Elsewhere", "Venue", 0, QStringLiteral("(none)")},
                    {"SubjectByName", "Ann", "First", 0, QStringLiteral("Ann")},
                    {"PicturesNeverAskASubject", "Ann", "First", 1, QStringLiteral("(none)")},
                    {"NameIsTheGroupsName", nullptr, "name", 0, document.GetGroupName(page)},
                    {"GroupIsTheGroupsName", nullptr, "Group", 0, document.GetGroupName(page)},
                    {"FolderIsTheFoldersName", nullptr, "folder", 0, QStringLiteral("12b")},
                    {"UnscopedWalksTheFolders", nullptr, "Motto", 0, QStringLiteral("Be kind")},
                    {"UnscopedReachesTheJob", nullptr, "Venue", 0, QStringLiteral("Hall")},
                    {"TheDocumentAnswersLast", nullptr, "date", 0, NamingJob::Answer(document, nullptr, "date", 0)},
                };
                for (const auto& c : cases) {
                    SCOPED_TRACE(c.name);
                    EXPECT_EQ(Answer(source, c.scope, c.key, c.mode), c.answer);
                }
                // Backs up the last row of the table: if the document had no date either, both
                // sides there would read "(none)" and the row would prove nothing.
                EXPECT_NE(NamingJob::Answer(document, nullptr, "date", 0), QStringLiteral("(none)"));
                EXPECT_NE(Answer(source, nullptr, "name", 1), document.GetGroupName(page))
                    << "a picture request never takes the group's name";

                // A second Ann in the folder: the name denotes nobody, and the scope is passed on.
                const CObjectID other = job.AddSubject(job.folderB, {{"First", QStringLiteral("Annie")}});
                document.SetSubjectLabels(other, QStringLiteral("Ann"));
                // A page made after the second label was set. Two subjects of the folder now share
                // the name, so it must not be resolved to either of them.
                CGroupPage later(&document, {page, 0});
                EXPECT_EQ(Answer(later, "Ann", "First"), QStringLiteral("(none)"));
            }},
        {"WithoutTemplateNothingIsLaidOut",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                TestCatalogue catalogue;
                const CObjectID page = AddPage(document, job.folderA);
                const std::int32_t unknown = AddVersion(document, page, QStringLiteral("Odd"), QStringLiteral("Nowhere"));
                // Three ways to have no template: the group itself with no layout, a version whose
                // layout matches no template, and a number that was not added here. Each must give
                // the same empty answers instead of an error.
                for (const std::int32_t version : {0, unknown, 999}) {
                    SCOPED_TRACE(version);
                    CataloguedGroupPage none(document, {page, version}, catalogue.designs.get());
                    EXPECT_FALSE(none.HasDesign());
                    const FrameSize size = none.GetPageSize();
                    EXPECT_EQ(size.unit, qyvImage::kUnitInches);
                    // The size is zero but still carries a unit, so a caller can read all three
                    // members without asking HasDesign first.
                    EXPECT_EQ(size.width, 0.0);
                    EXPECT_EQ(size.height, 0.0);
                    EXPECT_FALSE(none.GetRootItem(CPage::kLevelPreview));
                    EXPECT_EQ(none.GetCutMarks(), CCutMarks());
                }
            }},
        {"SizesInInchesThroughSinglePrecision",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                TestCatalogue catalogue;
                const CObjectID page = AddPage(document, job.folderA);
                // The layout is written in lower case on purpose, while the template file is
                // Class.qxw.
                const std::int32_t inches = AddVersion(document, page, QStringLiteral("A"), QStringLiteral("class"));
                const std::int32_t metric = AddVersion(document, page, QStringLiteral("B"), QStringLiteral("Metric"));
                CataloguedGroupPage inInches(document, {page, inches}, catalogue.designs.get());
                EXPECT_TRUE(inInches.HasDesign()) << "names compare without case";
                EXPECT_EQ(inInches.GetPageSize().width, 8.0);
                EXPECT_EQ(inInches.GetPageSize().height, 10.0);
                // The template is in millimetres and the page must answer in inches: 254 / 25.4 is
                // 10 and 203.2 / 25.4 is 8.
                const FrameSize size = CataloguedGroupPage(document, {page, metric}, catalogue.designs.get()).GetPageSize();
                EXPECT_EQ(size.unit, qyvImage::kUnitInches);
                // The comparison is exact, so the expected value is rounded through float just as
                // the page's size is. A plain double quotient could differ in its last bits.
                EXPECT_EQ(size.width, double(float(254.0 / 25.4)));
                EXPECT_EQ(size.height, double(float(203.2 / 25.4)));
            }},
        {"WithoutImagesTheHoldersStayEmptyAndTheNamesAreFilled",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                TestCatalogue catalogue;
                const CObjectID page = AddPage(document, job.folderA);
                document.SetGroupNames(page, ClassNames(job.ann));
                const std::int32_t version = AddVersion(document, page, QStringLiteral("A"), QStringLiteral("Class"));
                CataloguedGroupPage composite(document, {page, version}, catalogue.designs.get());
                // The group was added without images, so there is none for the page to name.
                EXPECT_TRUE(composite.GetImageID().isEmpty());
                const ComPtr<IDesignElement> root = composite.GetRootItem(CPage::kLevelPreview);
                ASSERT_TRUE(root);
                // Asking again for the same level must give the same object, while another level
                // has a root item of its own.
                EXPECT_EQ(composite.GetRootItem(CPage::kLevelPreview).Get(), root.Get()) << "built once";
                EXPECT_NE(composite.GetRootItem(CPage::kLevelDraft).Get(), root.Get());
                const auto holder = Query<IImageHolder>(Child(root.Get(), u"photo").Get(), IID_IImageHolder);
                ASSERT_TRUE(holder);
                ComPtr<qyvImage::IImage> held;
                // S_FALSE is a success code, so the holder is there and working but has no image.
                EXPECT_EQ(holder->GetImage(held.ReleaseAndGetAddressOf()), S_FALSE);
                // "Mr" is dropped from the guest, the empty row keeps its label, and the name
                // placed in no row is missing.
                EXPECT_EQ(BlockRows(Child(root.Get(), u"names").Get()),
                    (QStringList{"Front: Dr Ann Lee Jr|Guest", "Back: "}));
                ElementIdentity identity{};
                ASSERT_EQ(root->GetIdentity(&identity), S_OK);
                // The laid-out root carries the page's key as its identity, so the element can be
                // traced to its group and version.
                EXPECT_EQ(identity, composite.GetPageKey());
            }},
        {"RenderedTheImageFillsTheHolderAndTheNamesAreWritten",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                TestCatalogue catalogue;
                const CObjectID image = Photo(document, 120, 80, qRgb(220, 20, 20));
                const CObjectID page = AddPage(document, job.folderA, QString(), {image});
                document.SetGroupNames(page, ClassNames(job.ann));
                const std::int32_t version = AddVersion(document, page, QStringLiteral("A"), QStringLiteral("Class"));
                CataloguedGroupPage composite(document, {page, version}, catalogue.designs.get());
                const ComPtr<IDesignElement> root = composite.GetRootItem(CPage::kLevelPreview);
                ASSERT_TRUE(root);
                // Child returns what draws in the holder's place. Once the group has an image this
                // is the composed image, which no longer offers the holder interface.
                EXPECT_FALSE(Query<IImageHolder>(Child(root.Get(), u"photo").Get(), IID_IImageHolder))
                    << "the composed image draws in the holder's place";
                // The same child is looked up in the catalogue's own page object. It must still be
                // a holder, or filling in one group's photo would have changed the template for
                // the next group.
                EXPECT_TRUE(Query<IImageHolder>(Child(catalogue.designs->GetGroupSet()
                                                          .GetPageObject(QStringLiteral("Class"), true, 0)
                                                          .Get(),
                                                    u"photo")
                                                    .Get(),
                    IID_IImageHolder))
                    << "the template keeps its holder";
                EXPECT_EQ(BlockRows(Child(root.Get(), u"names").Get()),
                    (QStringList{"Front: Dr Ann Lee Jr|Guest", "Back: "}));

                // 400 by 500 pixels for 8 by 10 inches is 50 pixels to the inch. The white ground
                // makes sure that anything dark was drawn by the page.
                QImage sheet(400, 500, QImage::Format_RGB32);
                sheet.fill(Qt::white);
                {
                    // The painter has its own block because it must have ended before the pixels
                    // are read.
                    QPainter painter(&sheet);
                    ASSERT_TRUE(SUCCEEDED(root->Draw(&painter, QRectF(0, 0, 400, 500))));
                }
                // This pixel lies 4.0 inches across and 2.5 down, over the photo. The limits leave
                // room around the photo's 220, 20, 20 for changes made by scaling.
                const QRgb centre = sheet.pixel(200, 125);
                EXPECT_GT(qRed(centre), 180);
                EXPECT_LT(qGreen(centre), 80);
                int inked = 0;
                // The strip from 6.0 to 9.5 inches down holds the names. It must not reach into
                // the photo, whose red has a grey value of 88 and would be counted as ink.
                for (int y = 300; y < 475; ++y)
                    for (int x = 20; x < 380; ++x)
                        inked += qGray(sheet.pixel(x, y)) < 128 ? 1 : 0;
                // A low limit instead of an exact count, since the number of dark pixels depends
                // on the font.
                EXPECT_GT(inked, 50) << "the names are written below the photo";
            }},
        {"TheTemplatesFieldsAreBoundFromTheGroup",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                TestCatalogue catalogue;
                const CObjectID page = AddPage(document, job.folderB);
                // The Codes template has a barcode whose text consists of fields, so the group's
                // values can be read back from the finished element.
                const std::int32_t version = AddVersion(document, page, QStringLiteral("A"), QStringLiteral("Codes"));
                CataloguedGroupPage composite(document, {page, version}, catalogue.designs.get());
                const ComPtr<IDesignElement> root = composite.GetRootItem(CPage::kLevelPrint);
                ASSERT_TRUE(root);
                const auto code = Query<IBarcodeElement>(Child(root.Get(), u"code").Get(), IID_IBarcodeElement);
                ASSERT_TRUE(code);
                BSTR text = nullptr;
                // The case stops here if no text is given. Otherwise Taken below copies the BSTR
                // and frees it.
                ASSERT_EQ(code->GetText(&text), S_OK);
                // The same text on either kind of job.
                EXPECT_EQ(Taken(text), QStringLiteral("Hill R1 Hall ") + document.GetGroupName(page));
            }},
    };
}

using JobFileGroupPage = JobFileGroups;
using SqlGroupPage = SqlGroups;

// The alias keeps these tests apart from the list's, which use the same fixture under another
// suite name.
TEST_P(JobFileGroupPage, Holds)
{
    GetParam().check(*job);
}

TEST_P(SqlGroupPage, Holds)
{
    GetParam().check(*job);
}

// One call of PageCases for each suite, so the two run the same checks and differ only in the job
// behind them.
INSTANTIATE_TEST_SUITE_P(Cases, JobFileGroupPage, ::testing::ValuesIn(PageCases()), GroupsCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, SqlGroupPage, ::testing::ValuesIn(PageCases()), GroupsCaseName);

} // namespace
