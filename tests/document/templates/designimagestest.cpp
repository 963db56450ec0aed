// A template's pages in "@Images": which versions a file holds, what an in-place save and a
// save to a new file leave there, and how absent or damaged pages fail.
#include "platform/designengine/designenginetestsupport.h"

#include "document/settings/options.h"
#include "document/templates/designkinds.h"
#include "document/templates/designstore.h"
#include "foundation/errors/myexception.h"
#include "storage/storage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

using designenginetest::DataOf;
using designenginetest::NewBitmapElement;
using designenginetest::NewPage;

// Exclusive sharing asks for the file alone, so the tests let go of a root before the same file is
// opened again through another one.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

// A page told apart from others by its extent.
ComPtr<IDesignPage> PageOfWidth(double width)
{
    // The checks here and in the other helpers that return a value are EXPECT, because ASSERT
    // contains a plain return and compiles only in a function returning void.
    ComPtr<IDesignPage> page = NewPage();
    EXPECT_EQ(ElementOfPage(page.Get())->SetExtent({qyvImage::kUnitInches, width, 8.0, 0.0}), S_OK);
    EXPECT_EQ(page->AddChild(NewBitmapElement(2, 1, Qt::magenta).Get(), u"photo", {}), S_OK);
    return page;
}

// Gives the number as the page stores it, without converting units. The comparisons hold because
// the pages are made in inches.
double WidthOf(IDesignPage* page)
{
    PageExtent extent;
    EXPECT_EQ(ElementOfPage(page)->GetExtent(&extent), S_OK);
    return extent.width;
}

class DesignImagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }

    // A fatal failure in SetUp keeps the test body from running, so no test works in a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    std::u16string Path(const char* name) const { return m_folder.filePath(name).toStdU16String(); }

    // A template file whose "@Images" holds a page (of width 1, 2, ...) for each name.
    void WriteFile(const char* file, const std::vector<QString>& names)
    {
        // An ASSERT that fails in this helper leaves the helper, not the calling test, which goes
        // on with the failure recorded.
        ComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Path(file).c_str(), kCreate, root.ReleaseAndGetAddressOf()), S_OK);
        // The new file has no "@Images" yet, so true is passed here; the tests that open the store
        // of a finished file pass false.
        ComPtr<IDesignPageStore> store = OpenDesignPageStore(root.Get(), true);
        // The width tells later which name a page was stored under: {"Horizontal", "Vertical"}
        // gives Horizontal the width 1 and Vertical the width 2.
        double width = 1.0;
        for (const QString& name : names)
            StoreDesignPage(store.Get(), name, PageOfWidth(width++).Get());
        // The store works below the root, so it is released before the root is committed.
        store = nullptr;
        ASSERT_EQ(root->Commit(0), S_OK);
    }

    ComPtr<IStorage> Open(const char* file, DWORD mode)
    {
        ComPtr<IStorage> root;
        EXPECT_EQ(StgOpenStorage(Path(file).c_str(), mode, root.ReleaseAndGetAddressOf()), S_OK);
        return root;
    }

    // A template of the kind opened from the file: its versions scanned, pages read on use.
    std::unique_ptr<CDesignTemplate> OpenTemplate(const char* file, int kind = 0)
    {
        std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(kind);
        // The opener copies the path because it outlives this function: the template calls it
        // again when a page is first read, long after the local variable is gone.
        const std::u16string path = Path(file);
        design->SetStorageOpener(
            [path](bool writable) {
                ComPtr<IStorage> root;
                // The template says whether it means to write, and the opener picks the mode from
                // that. A failed open is thrown, so the template never receives an empty root from
                // here.
                if (FAILED(StgOpenStorage(path.c_str(), writable ? kWrite : kRead, root.ReleaseAndGetAddressOf())))
                    throw CMyException(E_FAIL, "open");
                return root;
            },
            false);
        // The storage is held for the scan alone. Once it is released, SaveInPlace, Names and the
        // tests can open the same file exclusively while the template lives on.
        design->AcquireStorage();
        design->ScanVersions(design->GetStorage().Get());
        design->ReleaseStorage();
        return design;
    }

    // The names "@Images" of the file holds.
    std::set<QString> Names(const char* file)
    {
        ComPtr<IStorage> root = Open(file, kRead);
        ComPtr<IStorage> images;
        EXPECT_EQ(root->OpenStorage(u"@Images", kRead, images.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IEnumSTATSTG> elements;
        EXPECT_EQ(images->EnumElements(elements.ReleaseAndGetAddressOf()), S_OK);
        // A set, because the tests ask which names exist and not in what order the enumeration
        // delivers them. Names are compared with their case.
        std::set<QString> names;
        STATSTG stat;
        // Next returns something other than S_OK once no element is left, which ends the loop; an
        // empty "@Images" gives an empty set.
        while (elements->Next(1, &stat, nullptr) == S_OK)
            names.insert(QString::fromStdU16String(stat.pwcsName));
        return names;
    }

    // Saves the template in place.
    void SaveInPlace(CDesignTemplate& design, const char* file)
    {
        // Writes into the very file the template was scanned from, so names left over from before
        // are still there when WriteImages starts. What the template no longer has must be
        // removed, not merely left unwritten.
        ComPtr<IStorage> root = Open(file, kWrite);
        design.WriteImages(root.Get());
        ASSERT_EQ(root->Commit(0), S_OK);
    }

    // GoogleTest builds a new fixture for each test, so each one has a folder of its own and the
    // name "t.qxw" can be used again and again.
    QTemporaryDir m_folder;
};

TEST_F(DesignImagesTest, TheSinglePageWinsOverOrientationPagesAndTheSaveDropsThem)
{
    // Horizontal and Vertical form a complete pair here, so it is the presence of Default, not a
    // missing half, that makes HasOrientationPages answer false.
    WriteFile("t.qxw", {"Default", "Horizontal", "Vertical"});
    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    EXPECT_TRUE(design->HasVersion(kVersionPrintable));
    EXPECT_FALSE(design->HasOrientationPages());
    // No page has been read or changed by now, and the save still has to drop the two names that
    // lost.
    SaveInPlace(*design, "t.qxw");
    EXPECT_EQ(Names("t.qxw"), std::set<QString>{"Default"});
}

TEST_F(DesignImagesTest, OneOrientationPageAloneIsNoVersion)
{
    // The printable version has both halves and counts. The preview has its horizontal half alone,
    // which must not be reported as a version.
    WriteFile("t.qxw", {"Horizontal", "Vertical", "Preview-Horizontal"});
    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    EXPECT_TRUE(design->HasOrientationPages(kVersionPrintable));
    EXPECT_FALSE(design->HasVersion(kVersionPreview));
}

TEST_F(DesignImagesTest, ADiscardedVersionLosesItsNamesOnSave)
{
    // The customer version is stored under three names, a single page and a pair. All three must
    // go, including the pair that the single page hides.
    WriteFile("t.qxw", {"Default", "Customer", "Customer-Horizontal", "Customer-Vertical"});
    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    ASSERT_TRUE(design->HasVersion(kVersionCustomer));
    design->DiscardCustomerVersion();
    EXPECT_TRUE(design->IsModified());
    SaveInPlace(*design, "t.qxw");
    EXPECT_EQ(Names("t.qxw"), std::set<QString>{"Default"});
}

TEST_F(DesignImagesTest, ASaveToANewFileCopiesUnreadPagesByteForByte)
{
    WriteFile("old.qxw", {"Default", "Preview-Horizontal", "Preview-Vertical"});
    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("old.qxw");
    ASSERT_TRUE(design->HasOrientationPages(kVersionPreview));
    // Only the printable page is read and changed.
    ASSERT_EQ(ElementOfPage(design->GetPage(true).Get())->SetExtent({3, 42.0, 8.0, 0.0}), S_OK);
    // The new file starts without pages, so whatever is found in it later was put there by
    // CopyImages.
    ComPtr<IStorage> newRoot;
    ASSERT_EQ(StgCreateDocfile(Path("new.qxw").c_str(), kCreate, newRoot.ReleaseAndGetAddressOf()), S_OK);
    // Opened after GetPage, which has to read Default from the same file through the template's
    // own opener.
    ComPtr<IStorage> oldRoot = Open("old.qxw", kRead);
    design->CopyImages(newRoot.Get(), oldRoot.Get());
    ASSERT_EQ(newRoot->Commit(0), S_OK);

    {
        // The stores get a block of their own so that they are gone before newRoot is released
        // below.
        ComPtr<IDesignPageStore> oldStore = OpenDesignPageStore(oldRoot.Get(), false);
        ComPtr<IDesignPageStore> newStore = OpenDesignPageStore(newRoot.Get(), false);
        for (const QString name : {"Preview-Horizontal", "Preview-Vertical"}) {
            QByteArray before;
            QByteArray after;
            ASSERT_EQ(oldStore->GetPageBytes(designenginetest::Name(name).get(), &before), S_OK);
            ASSERT_EQ(newStore->GetPageBytes(designenginetest::Name(name).get(), &after), S_OK);
            EXPECT_EQ(after, before) << name.toStdString();
        }
        // The old file holds Default with width 1, so 42 shows that the changed page was written
        // from memory and not copied from the old file.
        EXPECT_EQ(WidthOf(OpenDesignPage(newStore.Get(), "Default", true).Get()), 42.0);
    }
    // Names opens the file itself with exclusive sharing, so the root that created it has to be
    // released first.
    newRoot = nullptr;
    EXPECT_EQ(Names("new.qxw"), (std::set<QString>{"Default", "Preview-Horizontal", "Preview-Vertical"}));
}

// Making a version copies the printable pages whether they were read or not, so that the new
// version is whole and the next save keeps it.
TEST_F(DesignImagesTest, AVersionMadeFromPartlyReadPagesHoldsThemAll)
{
    WriteFile("t.qxw", {"Horizontal", "Vertical"});
    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    ASSERT_TRUE(design->HasOrientationPages());
    // This reads the horizontal page and leaves the vertical one in the file, which is the partly
    // read state that MakePreviewVersion has to cope with.
    EXPECT_EQ(WidthOf(design->GetHorizontalPage(false).Get()), 1.0);
    design->MakePreviewVersion();
    ASSERT_TRUE(design->HasOrientationPages(kVersionPreview));
    SaveInPlace(*design, "t.qxw");
    EXPECT_EQ(Names("t.qxw"), (std::set<QString>{"Horizontal", "Vertical", "Preview-Horizontal", "Preview-Vertical"}));
    // A second template has nothing in memory, so its pages come from the saved file. The widths 1
    // and 2 show that both halves were copied and not swapped.
    const std::unique_ptr<CDesignTemplate> reopened = OpenTemplate("t.qxw");
    EXPECT_EQ(WidthOf(reopened->GetHorizontalPage(kVersionPreview, false).Get()), 1.0);
    EXPECT_EQ(WidthOf(reopened->GetVerticalPage(kVersionPreview, false).Get()), 2.0);
}

TEST_F(DesignImagesTest, AnAbsentPageIsAnInvalidArgument)
{
    WriteFile("t.qxw", {"Default"});
    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    try {
        // The file has a single page and no pair. Asking for the vertical page must throw instead
        // of falling back to Default.
        design->GetVerticalPage(false);
        FAIL() << "an absent page was handed out";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_INVALIDARG);
    }
    // Without a storage to read from there is nothing to load.
    const std::unique_ptr<CDesignTemplate> unopened = CreateDesignTemplate(0);
    // No opener was set on this template, so the request fails with an exception; its code is not
    // checked here.
    EXPECT_THROW(unopened->GetPage(false), CMyException);
}

TEST_F(DesignImagesTest, ADamagedPageFailsClearlyAndTheTemplateStaysAsItWas)
{
    WriteFile("t.qxw", {"Default", "Preview"});
    {
        // The block closes the file again before OpenTemplate needs it.
        ComPtr<IStorage> root = Open("t.qxw", kWrite);
        ComPtr<IDesignPageStore> store = OpenDesignPageStore(root.Get(), false);
        // The length is passed because the bytes begin with a zero: taken as a C string, the
        // literal would end at once and the page would be empty instead of damaged.
        ASSERT_EQ(store->PutPageBytes(designenginetest::Name("Preview").get(), QByteArray("\x00\x01garbage", 9)), S_OK);
        store = nullptr;
        ASSERT_EQ(root->Commit(0), S_OK);
    }
    // Scanning succeeds although a page is damaged, since the versions are told without reading
    // their pages. The damage shows when the page is asked for.
    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    try {
        design->GetPage(kVersionPreview, true);
        FAIL() << "a damaged page was handed out";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_DESIGN_BAD_DATA);
        EXPECT_NE(std::string(error.what()).find("\"Preview\" is damaged"), std::string::npos) << error.what();
    }
    // The failed read must not drop the version or mark the template as changed, and the undamaged
    // page must still load with its width of 1.
    EXPECT_TRUE(design->HasVersion(kVersionPreview));
    EXPECT_FALSE(design->IsModified());
    EXPECT_EQ(WidthOf(design->GetPage(false).Get()), 1.0);
}

TEST_F(DesignImagesTest, AReadOnlyTemplateSharesThePagesItOnlyShows)
{
    WriteFile("t.qxw", {"Default"});
    std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    const std::u16string path = Path("t.qxw");
    // Replaces the opener from OpenTemplate with one that ignores the request to write and opens
    // for reading in either case; true marks the template as read-only.
    design->SetStorageOpener(
        [path](bool) {
            ComPtr<IStorage> root;
            EXPECT_EQ(StgOpenStorage(path.c_str(), kRead, root.ReleaseAndGetAddressOf()), S_OK);
            return root;
        },
        true);
    ComPtr<IDesignPage> shown = design->GetPage(false);
    VARIANT_BOOL readOnly = VARIANT_FALSE;
    ASSERT_EQ(ElementOfPage(shown.Get())->IsReadOnly(&readOnly), S_OK);
    // VARIANT_TRUE is -1 and not 1, so the value is compared with the constant and not with a
    // bool.
    EXPECT_EQ(readOnly, VARIANT_TRUE);
    // An editable page is a fresh one each time, never the one kept.
    ComPtr<IDesignPage> edited = design->GetPage(true);
    EXPECT_NE(edited.Get(), shown.Get());
    // The variable still holds VARIANT_TRUE from the first page, so VARIANT_FALSE can come from
    // this call alone.
    ASSERT_EQ(ElementOfPage(edited.Get())->IsReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly, VARIANT_FALSE);
}

TEST_F(DesignImagesTest, CutMarksTravelThroughTheirStreamOnlyWhenChanged)
{
    WriteFile("t.qxw", {"Default"});
    // The option is shared by the whole process, so it is remembered here and put back after the
    // loop. The checks in the loop are EXPECT, so a failed one does not return before that.
    const bool metric = GetOptions().UseMetricUnits;
    for (const bool useMetric : {false, true}) {
        // Set before the template is opened and its marks are loaded, because the marks' unit
        // follows the option when the file has none stored.
        GetOptions().UseMetricUnits = useMetric;
        const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
        ComPtr<IStorage> root = Open("t.qxw", kWrite);
        // The file has no "@CutMarks" stream yet. Loading then succeeds and gives an empty,
        // horizontal set of marks.
        design->LoadCutMarksStream(root.Get());
        EXPECT_TRUE(design->GetCutMarks().m_horizontal);
        EXPECT_TRUE(design->GetCutMarks().IsEmpty());
        EXPECT_EQ(design->GetCutMarks().m_unit, useMetric ? qyvImage::kUnitMillimetres : qyvImage::kUnitInches);
        // Unchanged marks are not written.
        design->SaveCutMarksStream(root.Get(), false);
        ComPtr<IStream> stream;
        EXPECT_EQ(root->OpenStream(u"@CutMarks", kRead, stream.ReleaseAndGetAddressOf()), STG_E_FILENOTFOUND);
    }
    GetOptions().UseMetricUnits = metric;

    const std::unique_ptr<CDesignTemplate> design = OpenTemplate("t.qxw");
    // This is a copy, so changing it does not touch the template until SetCutMarks hands it back.
    CCutMarks marks = design->GetCutMarks();
    marks.m_horizontal = false;
    // The two marks have opposite flags and different positions, so fields or marks mixed up in
    // the stream would show in the comparison.
    marks.m_marks = {{1.5, true, false}, {3.0, false, true}};
    design->SetCutMarks(marks);
    {
        ComPtr<IStorage> root = Open("t.qxw", kWrite);
        design->SaveCutMarksStream(root.Get(), false);
        // Saving clears the modified flag, so a further save would find the marks unchanged.
        EXPECT_FALSE(design->GetCutMarks().m_modified);
        ASSERT_EQ(root->Commit(0), S_OK);
    }
    const std::unique_ptr<CDesignTemplate> reopened = OpenTemplate("t.qxw");
    ComPtr<IStorage> root = Open("t.qxw", kRead);
    reopened->LoadCutMarksStream(root.Get());
    EXPECT_TRUE(reopened->GetCutMarks() == marks);
    // A missing root is an error, unlike a root without the stream, which gives the default marks.
    EXPECT_THROW(reopened->LoadCutMarksStream(nullptr), CMyException);
}

} // namespace
