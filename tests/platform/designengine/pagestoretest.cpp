// The page store keeps pages in a compound file that other readers can list and that reads
// back whole, and refuses what it cannot read.
#include "designenginetestsupport.h"

#include "com/classregistry.h"
#include "designengine/pagestore.h"
#include "storage/interfaces.h"
#include "storage/storage.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace designenginetest {
namespace {

// STGM_SHARE_EXCLUSIVE is the sharing mode structured storage demands for storages and streams
// inside a file, so one set of flags serves the root, "@Images" and a raw stream alike.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// Reading still asks for exclusive sharing, because OpenStorage accepts no other mode for a nested
// storage.
constexpr DWORD kOpenRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

class PageStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }

    // A failed assertion here makes GoogleTest skip the test body, so no test runs without a
    // folder. The path is only a name at this point; WriteFile, WriteRaw or the test itself
    // creates the file.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_path = m_folder.filePath("template.qxw");
    }

    std::u16string Path() const { return m_path.toStdU16String(); }

    // Creation goes through the class registry, so RegisterEngines must have run first. The store
    // works on the storage given to Attach and never sees the file's root. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    static ComPtr<IDesignPageStore> StoreOn(IStorage* images)
    {
        ComPtr<IDesignPageStore> store;
        EXPECT_EQ(CoCreateInstance(CLSID_DesignPageStore, nullptr, CLSCTX_ALL, IID_IDesignPageStore,
                                   reinterpret_cast<void**>(store.ReleaseAndGetAddressOf())),
                  S_OK);
        EXPECT_EQ(store->Attach(images), S_OK);
        return store;
    }

    // Writes the pages into "@Images" of a new file.
    void WriteFile(const std::vector<std::pair<QString, IDesignPage*>>& pages)
    {
        // An ASSERT that fails in this helper leaves only the helper; the calling test goes on and
        // fails at its next step.
        ComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Path().c_str(), kCreate, root.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IStorage> images;
        ASSERT_EQ(root->CreateStorage(u"@Images", kCreate, images.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IDesignPageStore> store = StoreOn(images.Get());
        for (const auto& [name, page] : pages)
            ASSERT_EQ(store->Store(Name(name).get(), page, 0), S_OK);
        // The commit goes to the root, which writes out the whole file. The store, "@Images" and
        // the root are then released in that order as the locals go, so the file is free for the
        // exclusive open in OpenFile.
        ASSERT_EQ(root->Commit(0), S_OK);
    }

    // Opens "@Images" of the file for reading (root and images stay open with the store).
    ComPtr<IDesignPageStore> OpenFile()
    {
        EXPECT_EQ(StgOpenStorage(Path().c_str(), kOpenRead, m_root.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(m_root->OpenStorage(u"@Images", kOpenRead, m_images.ReleaseAndGetAddressOf()), S_OK);
        return StoreOn(m_images.Get());
    }

    // Puts raw bytes under a stream name in "@Images" of a new file.
    void WriteRaw(const std::u16string& name, const QByteArray& bytes)
    {
        // This goes round the page store on purpose, so a test can leave bytes that Store would
        // not write.
        ComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Path().c_str(), kCreate, root.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IStorage> images;
        ASSERT_EQ(root->CreateStorage(u"@Images", kCreate, images.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IStream> stream;
        ASSERT_EQ(images->CreateStream(name.c_str(), kCreate, stream.ReleaseAndGetAddressOf()), S_OK);
        ULONG written = 0;
        // With an empty array this is a write of zero bytes. The stream exists all the same, so a
        // later Open finds a stream without content and not a missing name.
        ASSERT_EQ(stream->Write(bytes.constData(), ULONG(bytes.size()), &written), S_OK);
        ASSERT_EQ(root->Commit(0), S_OK);
    }

    // Members are destroyed from the last to the first: "@Images" closes before the root, and both
    // before the folder deletes the file. Keep the folder declared first.
    QTemporaryDir m_folder;
    QString m_path;
    ComPtr<IStorage> m_root;
    ComPtr<IStorage> m_images;
};

// A page of several kinds of children with names, frames, mapping records and properties.
ComPtr<IDesignPage> SamplePage(QColor colour)
{
    ComPtr<IDesignPage> page = NewPage();
    EXPECT_EQ(ElementOf(page.Get())->SetExtent({qyvImage::kUnitMillimetres, 210.0, 297.0, 0.0}), S_OK);
    ComPtr<IDesignElement> photo = NewBitmapElement(5, 3, colour);
    EXPECT_EQ(photo->SetProperty(u"Field", Name("First name").get()), S_OK);
    EXPECT_EQ(page->AddChild(photo.Get(), u"photo", qyvImage::TQyvFrame{4, 50, 60, 80, 100, 0.25}), S_OK);
    // The record is attached by position, and the photo was added first, so index 0 is the photo.
    MappingRecord mapping = MakeMappingRecord(3, qyvImage::TQyvFrame{4, 50, 60, 80, 100, 0});
    // One odd byte well inside the record shows later that the record came back as a whole and not
    // just its leading fields.
    mapping[300] = 0x5A;
    EXPECT_EQ(page->SetChildMapping(Index(0).get(), mapping), S_OK);
    EXPECT_EQ(page->AddChild(NewMetafileElement("\x01\x00\x09\x00 drawing").Get(), u"logo", qyvImage::TQyvFrame{}), S_OK);
    // A page can itself be a child, through its element interface, so storing this page has to go
    // down a level as well.
    ComPtr<IDesignPage> nested = NewPage();
    EXPECT_EQ(ElementOf(nested.Get())->SetProperty(u"Rows", Index(3).get()), S_OK);
    EXPECT_EQ(page->AddChild(ElementOf(nested.Get()).Get(), u"names", qyvImage::TQyvFrame{4, 100, 250, 180, 40, 0}), S_OK);
    return page;
}

TEST_F(PageStoreTest, StoredPagesReopenWholeAndOtherReadersSeeTheirNames)
{
    // The two pages differ only in the colour of their bitmap. If the store mixed up the names,
    // the comparison of their data below would fail.
    ComPtr<IDesignPage> single = SamplePage(Qt::red);
    ComPtr<IDesignPage> preview = SamplePage(Qt::yellow);
    WriteFile({{"Default", single.Get()}, {"Preview-Horizontal", preview.Get()}});

    // A reader that shares no code with the store opens the file. With raise_defects at
    // DEFECT_INCORRECT, olefile raises an exception on structural errors it would otherwise pass
    // over, and the exit code is then not 0. The names are sorted so that directory order does not
    // matter.
    QProcess olefile;
    olefile.start("/usr/bin/python3",
                  {"-c", "import sys, olefile; o = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT); "
                         "print(sorted('/'.join(e) for e in o.listdir()))",
                   m_path});
    // This also returns false when the interpreter cannot be started. A missing olefile module
    // shows up in the next check instead, with its error text.
    ASSERT_TRUE(olefile.waitForFinished(60000));
    ASSERT_EQ(olefile.exitCode(), 0) << olefile.readAllStandardError().toStdString();
    EXPECT_EQ(olefile.readAllStandardOutput().trimmed(), "['@Images/Default', '@Images/Preview-Horizontal']");

    ComPtr<IDesignPageStore> store = OpenFile();
    EXPECT_EQ(store->Exists(Name("Default").get()), S_OK);
    // An absent name gives S_FALSE, which SUCCEEDED counts as success, so callers must compare
    // with S_OK.
    EXPECT_EQ(store->Exists(Name("Vertical").get()), S_FALSE);
    ComPtr<IDesignPage> read;
    ASSERT_EQ(store->Open(Name("Default").get(), read.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(DataOf(read.Get()), DataOf(single.Get()));
    ASSERT_EQ(store->Open(Name("Preview-Horizontal").get(), read.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(DataOf(read.Get()), DataOf(preview.Get()));
    MappingRecord mapping{};
    // The variable now holds the preview page, so this reads the mapping record of the photo in
    // the second page.
    ASSERT_EQ(read->GetChildMapping(Index(0).get(), &mapping), S_OK);
    EXPECT_EQ(mapping[300], 0x5A);
    EXPECT_EQ(MappingKind(mapping), 3);
    // Unlike Exists, Open treats an absent name as an error. The line after it shows that pages
    // are found by name only: a numeric index is refused and not taken as a position.
    EXPECT_EQ(store->Open(Name("Vertical").get(), read.ReleaseAndGetAddressOf()), STG_E_FILENOTFOUND);
    EXPECT_EQ(store->Open(Index(0).get(), read.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST_F(PageStoreTest, StoringReplacesAndRemovingForgets)
{
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(Path().c_str(), kCreate, root.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IStorage> images;
    ASSERT_EQ(root->CreateStorage(u"@Images", kCreate, images.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IDesignPageStore> store = StoreOn(images.Get());
    ComPtr<IDesignPage> small = NewPage();
    ComPtr<IDesignPage> full = SamplePage(Qt::green);
    // The full page goes in first and the nearly empty one over it. Bytes left over from the
    // longer stream would spoil the second page, which the opposite order would not reveal.
    ASSERT_EQ(store->Store(Name("Default").get(), full.Get(), 0), S_OK);
    ASSERT_EQ(store->Store(Name("Default").get(), small.Get(), 0), S_OK);
    ComPtr<IDesignPage> read;
    ASSERT_EQ(store->Open(Name("Default").get(), read.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(DataOf(read.Get()), DataOf(small.Get()));
    EXPECT_EQ(store->Remove(Name("Default").get()), S_OK);
    // Removing a name that is already gone is no error; S_FALSE tells the caller that nothing was
    // there.
    EXPECT_EQ(store->Remove(Name("Default").get()), S_FALSE);
    EXPECT_EQ(store->Exists(Name("Default").get()), S_FALSE);
}

TEST_F(PageStoreTest, TheSharedReadPathHandsOutOneReadOnlyCopy)
{
    ComPtr<IDesignPage> page = SamplePage(Qt::cyan);
    WriteFile({{"Default", page.Get()}});
    ComPtr<IDesignPageStore> store = OpenFile();
    ComPtr<IDesignPageCache> cache;
    // The cache is a second interface of the same store object, so it reads from the "@Images"
    // storage attached in OpenFile.
    ASSERT_EQ(store->QueryInterface(IID_IDesignPageCache, reinterpret_cast<void**>(cache.ReleaseAndGetAddressOf())), S_OK);
    ComPtr<IDesignPage> first;
    ComPtr<IDesignPage> second;
    ASSERT_EQ(cache->OpenShared(Name("Default").get(), 1, 0, first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(cache->OpenShared(Name("Default").get(), 1, 0, second.ReleaseAndGetAddressOf()), S_OK);
    // The pointers are compared, not the content: two requests with the same arguments must share
    // one page object.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(DataOf(first.Get()), DataOf(page.Get()));
    // Neither the page nor what it holds can be changed; a clone can.
    EXPECT_EQ(ElementOf(first.Get())->SetExtent({3, 1, 1, 0}), E_ACCESSDENIED);
    EXPECT_EQ(first->ClearChildren(), E_ACCESSDENIED);
    ComPtr<IDesignElement> child;
    // The ban has to reach the children too, since a change to a child would show for everyone
    // holding the shared page.
    ASSERT_EQ(first->GetChild(Index(0).get(), child.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(child->SetProperty(u"Field", Index(1).get()), E_ACCESSDENIED);
    ComPtr<IDesignElement> copy;
    ASSERT_EQ(ElementOf(first.Get())->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(copy->SetExtent({3, 1, 1, 0}), S_OK);
    // The same call with 0 in place of 1 as its second argument is refused, even though the page
    // is already loaded.
    EXPECT_EQ(cache->OpenShared(Name("Default").get(), 0, 0, second.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

struct StreamCase {
    const char* name;
    // The bytes come from a function because the parameter list is built before SetUpTestSuite
    // runs. NewPage is thus called only inside the test, after RegisterEngines.
    std::function<QByteArray()> bytes;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in
// ::testing::Test a second time.
class DamagedStreamTest : public PageStoreTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(DamagedStreamTest, IsRefused)
{
    WriteRaw(u"Default", GetParam().bytes());
    ComPtr<IDesignPageStore> store = OpenFile();
    ComPtr<IDesignPage> read;
    EXPECT_EQ(store->Open(Name("Default").get(), read.ReleaseAndGetAddressOf()), E_DESIGN_BAD_DATA);
    // On failure the caller must get a null pointer, not a half-read page.
    EXPECT_EQ(read.Get(), nullptr);
}

// Puts the two bytes of the schema number, in the host's byte order, in front of the page data.
QByteArray WithSchema(std::uint16_t schema, const QByteArray& data)
{
    return QByteArray(reinterpret_cast<const char*>(&schema), 2) + data;
}

// Each case breaks one thing. "LaterSchema" carries complete page data, so only the number can
// cause the refusal; "CutShort" is 2 + 40 = 42 bytes and relies on an empty page needing more than
// 40. The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedStreamTest,
    ::testing::Values(StreamCase{"Empty", [] { return QByteArray(); }},
                      StreamCase{"SchemaOnly", [] { return WithSchema(kPageStreamSchema, {}); }},
                      StreamCase{"LaterSchema", [] { return WithSchema(0x0200, DataOf(NewPage().Get())); }},
                      StreamCase{"CutShort", [] { return WithSchema(kPageStreamSchema, DataOf(NewPage().Get()).left(40)); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace designenginetest
