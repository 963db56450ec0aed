// Template files: the header's versions and the streams a saved template holds, how storages
// that are no templates or contradict themselves are refused, and what a save leaves on disk
// when it succeeds, fails or is cut short.
#include "platform/designengine/designenginetestsupport.h"

#include "document/templates/designfile.h"
#include "document/templates/designkinds.h"
#include "document/templates/designstore.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "document/templates/designfiledialog.h"
#include "oleauto/variantvalue.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "storage/storage.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Streams inside a compound file must be opened for exclusive use, so a stream has to be released
// before it is opened again. STGM_CREATE replaces an element that already has the name.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

// S_OK means that nothing was thrown; whatever the call returned is dropped. An exception of
// another type passes through and fails the test.
HRESULT CodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CMyException& error) {
        return error.GetHResult();
    }
    return S_OK;
}

// Reads in pieces of 256 bytes until a read brings nothing, since a stream's end is reported by
// the count and not by a failure code. A stream that can't be opened fails the test but returns an
// empty array, so the caller goes on.
QByteArray ReadStream(IStorage* storage, const char16_t* name)
{
    ComPtr<IStream> stream;
    EXPECT_EQ(storage->OpenStream(name, kRead, stream.ReleaseAndGetAddressOf()), S_OK) << QString::fromUtf16(name).toStdString();
    if (!stream)
        return {};
    QByteArray bytes;
    char buffer[256];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, int(read));
    return bytes;
}

// Creating with kCreate drops an old stream of the name, so a shorter array leaves none of the
// former bytes behind it.
void WriteStream(IStorage* storage, const char16_t* name, const QByteArray& bytes)
{
    ComPtr<IStream> stream;
    ASSERT_EQ(storage->CreateStream(name, kCreate, stream.ReleaseAndGetAddressOf()), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.constData(), ULONG(bytes.size()), &written), S_OK);
}

// A compound file in the array.
ComPtr<IStorage> NewMemoryStorage(QByteArray& memory)
{
    ComPtr<ILockBytes> lockBytes;
    // The lock bytes are given a pointer to the caller's array, which must therefore outlive the
    // storage; the tests declare the array first.
    lockBytes.Attach(new CBytes_ILockBytes(&memory));
    ComPtr<IStorage> storage;
    EXPECT_EQ(StgCreateDocfileOnILockBytes(lockBytes.Get(), kCreate, storage.ReleaseAndGetAddressOf()), S_OK);
    return storage;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class DesignFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString Path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    // Opens the compound file directly, without the template code. The root is held exclusively,
    // so it must be released before the file is opened in another way.
    ComPtr<IStorage> OpenRaw(const QString& path, DWORD mode)
    {
        ComPtr<IStorage> root;
        EXPECT_EQ(StgOpenStorage(path.toStdU16String().c_str(), mode, root.ReleaseAndGetAddressOf()), S_OK);
        return root;
    }

    // A new group template saved to the file.
    void SaveNewGroup(const QString& path, const std::function<void(CDesignTemplate&)>& edit = {})
    {
        // The edit runs between New and the save, so what it sets is not reset by New and reaches
        // the file.
        const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(4);
        design->New();
        if (edit)
            edit(*design);
        ASSERT_TRUE(design->SaveTo(DesignSource::File(path)));
    }

    // Rewrites the file's header through the change.
    void ChangeHeader(const QString& path, const std::function<void(DesignHeader&)>& change)
    {
        ComPtr<IStorage> root = OpenRaw(path, kWrite);
        // Reads strictly, so a file that is already damaged raises here instead of being patched.
        // The root is released at the end, before the test opens the file again.
        DesignHeader header = ReadDesignHeader(root.Get(), true);
        change(header);
        WriteDesignHeader(root.Get(), header);
        ASSERT_EQ(root->Commit(0), S_OK);
    }

    QTemporaryDir m_folder;
};

struct VersionCase {
    const char* name;
    QString DesignHeader::*text;
    std::uint16_t version;
    // The bytes after the key: every optional text up to the version's last, as stored.
    QByteArray tail;
};

class DesignHeaderVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DesignHeaderVersionTest, IsTheSmallestThatHoldsTheTextsAndReadsBackEqual)
{
    const VersionCase& c = GetParam();
    QByteArray memory;
    const ComPtr<IStorage> storage = NewMemoryStorage(memory);
    ASSERT_TRUE(storage);
    DesignHeader header;
    header.kind = 4;
    header.flags = DesignHeader::kFlagComponent;
    header.templateId = QUuid::createUuid();
    header.saveCount = 9;
    header.description = QStringLiteral("Übersicht");
    header.key = QStringLiteral("K");
    if (c.text)
        header.*c.text = QStringLiteral("x");
    // The version is left for the writer to choose from the texts present; the header's own
    // version field is not set here.
    WriteDesignHeader(storage.Get(), header);

    const QByteArray bytes = ReadStream(storage.Get(), u"@Header");
    // Magic, version and kind take 5 + 2 + 4 = 11 bytes; without them the indexing below would run
    // past the end.
    ASSERT_GE(bytes.size(), 11);
    EXPECT_EQ(bytes.left(5), QByteArray("@vqt@"));
    EXPECT_EQ(std::uint8_t(bytes[5]) | std::uint16_t(std::uint8_t(bytes[6]) << 8), c.version);
    EXPECT_EQ(bytes.mid(7, 4), QByteArray::fromHex("04000000"));
    // Texts are stored as a length and their bytes, so the key "K" is 01 4b. The tail must follow
    // it directly and end the stream, which shows a text too many as well as one too few.
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("014b") + c.tail)) << bytes.toHex().toStdString();

    DesignHeader read = ReadDesignHeader(storage.Get(), true);
    // The reader reports the version it found, so the expected header takes it on before the two
    // are compared.
    header.version = c.version;
    EXPECT_EQ(read, header);
}

// A later version adds one text at the end, and empty texts before it still take a zero length
// byte. The size code alone therefore needs 0x0120 and the tail 00 01 78: an empty price code,
// then "x".
INSTANTIATE_TEST_SUITE_P(
    Texts, DesignHeaderVersionTest,
    ::testing::Values(VersionCase{"None", nullptr, 0x0100, {}},
                      VersionCase{"PriceCode", &DesignHeader::priceCode, 0x0110, QByteArray::fromHex("0178")},
                      VersionCase{"SizeCode", &DesignHeader::sizeCode, 0x0120, QByteArray::fromHex("000178")},
                      VersionCase{"ItemTagsOnly", &DesignHeader::itemTags, 0x0130, QByteArray::fromHex("00000178")},
                      VersionCase{"DefaultItem", &DesignHeader::defaultItem, 0x0140, QByteArray::fromHex("0000000178")}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedHeaderCase {
    const char* name;
    QByteArray bytes;
};

class DamagedHeaderTest : public ::testing::TestWithParam<DamagedHeaderCase> {};

TEST_P(DamagedHeaderTest, IsNoTemplateAndStrictlyInvalid)
{
    QByteArray memory;
    const ComPtr<IStorage> storage = NewMemoryStorage(memory);
    ASSERT_TRUE(storage);
    WriteStream(storage.Get(), u"@Header", GetParam().bytes);
    EXPECT_EQ(ReadDesignHeader(storage.Get(), false).kind, -1);
    EXPECT_EQ(CodeOf([&] { ReadDesignHeader(storage.Get(), true); }), E_FILE_INVALID);
}

// A whole header of version 0x0100 but for the changes.
QByteArray HeaderBytes(const char* magic, const char* version)
{
    // The version is given as stored, low byte first, so "0001" stands for 0x0100. The zeros fill
    // the fields after the kind, down to two empty texts, for 5 + 2 + 8 + 16 + 6 = 37 bytes.
    return QByteArray(magic) + QByteArray::fromHex(version) + QByteArray::fromHex("04000000" "00000000")
        + QByteArray(16, '\0') + QByteArray::fromHex("00000000" "00" "00");
}

// The length of 6 leaves half a version word after the magic. In the last case the high byte is 2,
// while 0x0110 to 0x0140, which differ from 0x0100 in the low byte, are versions the writer itself
// uses.
INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedHeaderTest,
    ::testing::Values(DamagedHeaderCase{"SixBytes", QByteArray("@vqt@\x01", 6)},
                      DamagedHeaderCase{"OtherMagic", HeaderBytes("@vqx@", "0001")},
                      DamagedHeaderCase{"NextMajorVersion", HeaderBytes("@vqt@", "0002")}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedFileCase {
    const char* name;
    std::function<void(IStorage*)> damage;
    HRESULT code;
};

class DamagedFileTest : public DesignFileTest, public ::testing::WithParamInterface<DamagedFileCase> {};

// A template file whose streams are missing or cut short is reported as an invalid file by its
// path, whichever way it is opened, and never with a system text waiting for its insert or an
// archive's own words.
TEST_P(DamagedFileTest, IsReportedAsInvalidByItsPath)
{
    const QString path = Path("damaged.qxw");
    SaveNewGroup(path);
    {
        // The inner block releases the root before the file is opened below; held exclusively, it
        // would make the opens fail for another reason than the damage.
        const ComPtr<IStorage> root = OpenRaw(path, kWrite);
        ASSERT_TRUE(root);
        GetParam().damage(root.Get());
        ASSERT_EQ(root->Commit(0), S_OK);
    }
    const DesignSource source = DesignSource::File(path);
    const QString expected = LoadStringResource(IDS_FILE_INVALID) + u'\n' + path;
    // Each call must raise the same error, although the first and last pass false where the strict
    // one passes true. The last opens into a template whose kind is fixed beforehand instead of
    // taken from the file.
    const std::vector<std::pair<const char*, std::function<void()>>> opens{
        {"gently", [&] { OpenDesignTemplate(source, false, false); }},
        {"strictly", [&] { OpenDesignTemplate(source, true, true); }},
        {"or throw", [&] { OpenDesignTemplateOrThrow(source); }},
        {"as its kind", [&] { CreateDesignTemplate(4)->Open(source, false); }},
    };
    for (const auto& [how, open] : opens) {
        try {
            open();
            ADD_FAILURE() << "opened " << how;
        } catch (const CMyException& error) {
            EXPECT_EQ(error.GetHResult(), GetParam().code) << how;
            EXPECT_EQ(QString::fromLatin1(error.what()), expected) << how;
        }
    }
}

// The code tells the damage apart while the message stays the same: a missing stream is
// STG_E_FILENOTFOUND, one cut short or of another schema STG_E_DOCFILECORRUPT. Eleven header bytes
// still hold magic, version and kind, so that failure comes in the fields after them. The short
// cut marks end after the schema and direction, before the unit.
INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"NoHeader", [](IStorage* root) { ASSERT_EQ(root->DestroyElement(u"@Header"), S_OK); },
                        STG_E_FILENOTFOUND},
        DamagedFileCase{"NoAttributes", [](IStorage* root) { ASSERT_EQ(root->DestroyElement(u"@Attributes"), S_OK); },
                        STG_E_FILENOTFOUND},
        DamagedFileCase{"NoImages", [](IStorage* root) { ASSERT_EQ(root->DestroyElement(u"@Images"), S_OK); },
                        STG_E_FILENOTFOUND},
        DamagedFileCase{"HeaderCutAfterTheKind",
                        [](IStorage* root) {
                            const QByteArray whole = ReadStream(root, u"@Header");
                            WriteStream(root, u"@Header", whole.left(11));
                        },
                        STG_E_DOCFILECORRUPT},
        DamagedFileCase{"CutMarksOfAnotherSchema",
                        [](IStorage* root) { WriteStream(root, u"@CutMarks", QByteArray::fromHex("0002" "01" "03000000" "00000000")); },
                        STG_E_DOCFILECORRUPT},
        DamagedFileCase{"CutMarksCutShort", [](IStorage* root) { WriteStream(root, u"@CutMarks", QByteArray::fromHex("000101")); },
                        STG_E_DOCFILECORRUPT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignFileTest, StoragesWithoutAHeaderOrNoCompoundFileAtAll)
{
    {
        ComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Path("empty.qxw").toStdU16String().c_str(), kCreate, root.ReleaseAndGetAddressOf()), S_OK);
    }
    const DesignSource empty = DesignSource::File(Path("empty.qxw"));
    // A compound file without a header is an error even when asked gently.
    const ComPtr<IStorage> storage = OpenDesignStorage(empty, false, false);
    ASSERT_TRUE(storage);
    // Unlike a damaged header, for which the gentle read answers kind -1.
    EXPECT_EQ(CodeOf([&] { ReadDesignHeader(storage.Get(), false); }), STG_E_FILENOTFOUND);

    QFile plain(Path("plain.qxw"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Longer than the 512-byte header of a compound file, so the content and not the size is what
    // gets it refused.
    plain.write(QByteArray(2048, 'p'));
    plain.close();
    const DesignSource source = DesignSource::File(plain.fileName());
    EXPECT_FALSE(OpenDesignStorage(source, false, false));
    EXPECT_EQ(CodeOf([&] { OpenDesignStorage(source, false, true); }), E_FILE_INVALID);
    EXPECT_EQ(ReadDesignHeaderFromSource(source).kind, -1);
    EXPECT_EQ(OpenDesignTemplate(source, false, false), nullptr);
    EXPECT_EQ(CodeOf([&] { OpenDesignTemplateOrThrow(source); }), E_FILE_INVALID);
    EXPECT_EQ(CodeOf([&] { OpenDesignStorage(DesignSource::File(Path("missing.qxw")), false, false); }),
              STG_E_FILENOTFOUND);
}

TEST_F(DesignFileTest, ASavedGroupTemplateHoldsItsStreamsAndCountsItsSaves)
{
    const QString path = Path("group.qxw");
    // The item tags make the header need version 0x0130, seen in the output below as 3001, and the
    // cut marks are changed so that they differ from a new template's.
    SaveNewGroup(path, [](CDesignTemplate& design) {
        design.m_itemTags = QStringLiteral("8x10");
        CCutMarks marks = design.GetCutMarks();
        marks.m_horizontal = !marks.m_horizontal;
        design.SetCutMarks(marks);
    });
    // As another reader of compound files sees it.
    QProcess olefile;
    // Runs an independent reader, which needs Python with the olefile module installed.
    // DEFECT_INCORRECT makes it raise on lesser defects too, not merely on those that stop it from
    // reading.
    olefile.start("/usr/bin/python3",
                  {"-c", "import sys, olefile; o = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT); "
                         "print(sorted('/'.join(e) for e in o.listdir())); "
                         "print(o.openstream('@Header').read()[:11].hex()); print(o.openstream('@Attributes').read().hex())",
                   path});
    ASSERT_TRUE(olefile.waitForFinished(60000));
    ASSERT_EQ(olefile.exitCode(), 0) << olefile.readAllStandardError().toStdString();
    EXPECT_EQ(olefile.readAllStandardOutput().trimmed(),
              "['@Attributes', '@CutMarks', '@Header', '@Images/Default']\n4076717440300104000000\n0001");

    const std::unique_ptr<CDesignTemplate> design = OpenDesignTemplate(DesignSource::File(path), true, true);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->GetKind(), 4);
    EXPECT_EQ(design->m_itemTags, QStringLiteral("8x10"));
    EXPECT_FALSE(design->IsModified());
    // The count is read from the file first, so the test depends on the steps alone: two saves add
    // 2, in the file and in the open template.
    const std::uint32_t count = ReadDesignHeaderFromSource(DesignSource::File(path)).saveCount;
    ASSERT_TRUE(design->Save(nullptr));
    ASSERT_TRUE(design->Save(nullptr));
    EXPECT_EQ(ReadDesignHeaderFromSource(DesignSource::File(path)).saveCount, count + 2);
    EXPECT_EQ(design->m_saveCount, count + 2);
}

struct OpenRefusalCase {
    const char* name;
    std::uint32_t flags;
    // Whether even a gentle open raises (a template that contradicts itself) rather than
    // answering null (one never to be opened).
    bool raisesGently;
};

class DesignOpenRefusalTest : public DesignFileTest, public ::testing::WithParamInterface<OpenRefusalCase> {};

TEST_P(DesignOpenRefusalTest, IsInvalid)
{
    const QString path = Path("refused.qxw");
    SaveNewGroup(path);
    // Set in the saved file, since the flag contradicts the single page or bars opening and the
    // test needs it on an otherwise good template.
    ChangeHeader(path, [](DesignHeader& header) { header.flags |= GetParam().flags; });
    const DesignSource source = DesignSource::File(path);
    EXPECT_EQ(CodeOf([&] { OpenDesignTemplate(source, true, true); }), E_FILE_INVALID);
    if (GetParam().raisesGently)
        EXPECT_EQ(CodeOf([&] { OpenDesignTemplate(source, false, false); }), E_FILE_INVALID);
    else
        EXPECT_EQ(OpenDesignTemplate(source, false, false), nullptr);
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(4);
    if (GetParam().raisesGently) {
        EXPECT_EQ(CodeOf([&] { design->Open(source, true); }), E_FILE_INVALID);
        EXPECT_FALSE(design->IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, DesignOpenRefusalTest,
                         ::testing::Values(OpenRefusalCase{"SplitFlagOverASinglePage", DesignHeader::kFlagSplit, true},
                                           OpenRefusalCase{"NeverToBeOpened", DesignHeader::kFlagNeverOpen, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignFileTest, SavingElsewhereCopiesUnreadPagesTheSameFileIsWrittenInPlaceAndAHeldFileIsLeft)
{
    const QString first = Path("first.qxw");
    SaveNewGroup(first);
    // No page is asked for after the open, so the first save has to carry the pages over from the
    // old file as they are.
    const std::unique_ptr<CDesignTemplate> design = OpenDesignTemplate(DesignSource::File(first), true, true);
    ASSERT_TRUE(design);
    const QString second = Path("second.qxw");
    ASSERT_TRUE(design->SaveTo(DesignSource::File(second)));
    EXPECT_EQ(design->GetSource().path, second);

    // Fetches the stored bytes of the page Default without a template, and releases the file on
    // return so that the saves after it aren't locked out.
    auto pageBytes = [this](const QString& path) {
        ComPtr<IStorage> root = OpenRaw(path, kRead);
        ComPtr<IDesignPageStore> store = OpenDesignPageStore(root.Get(), false);
        QByteArray bytes;
        EXPECT_EQ(store->GetPageBytes(oleauto::Variant(QStringLiteral("Default")).get(), &bytes), S_OK);
        return bytes;
    };
    // Rules out that the comparison after it passes on two empty arrays.
    EXPECT_FALSE(pageBytes(first).isEmpty());
    EXPECT_EQ(pageBytes(second), pageBytes(first));

    // The same file by another path is the template's own file.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("sub")));
    // The folder sub must exist, or the file system could not resolve the path through it and
    // back.
    const QString again = m_folder.path() + QStringLiteral("/sub/../second.qxw");
    EXPECT_TRUE(design->GetSource().IsSame(DesignSource::File(again)));
    design->m_description = QStringLiteral("kept");
    ASSERT_TRUE(design->SaveTo(DesignSource::File(again)));
    EXPECT_EQ(ReadDesignHeaderFromSource(DesignSource::File(second)).description, QStringLiteral("kept"));
    EXPECT_EQ(pageBytes(second), pageBytes(first));

    // A file another holds open is not replaced under it.
    {
        // The refused save must cost the target nothing and leave the template bound to the second
        // file.
        const QByteArray before = FileBytes(first);
        const ComPtr<IStorage> held = OpenRaw(first, kWrite);
        EXPECT_EQ(CodeOf([&] { design->SaveTo(DesignSource::File(first)); }), STG_E_LOCKVIOLATION);
        EXPECT_EQ(FileBytes(first), before);
        EXPECT_EQ(design->GetSource().path, second);
    }
    // Hidden files are listed too, so a temporary file left behind by any of the saves would show.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("first.qxw"), QStringLiteral("second.qxw")}));
}

struct SameSourceCase {
    const char* name;
    DesignSource first;
    DesignSource second;
    bool same;
};

class DesignSourceSameTest : public ::testing::TestWithParam<SameSourceCase> {};

TEST_P(DesignSourceSameTest, Compares)
{
    EXPECT_EQ(GetParam().first.IsSame(GetParam().second), GetParam().same);
}

// Databases compare table, condition and column without regard to case, but another bound value
// tells them apart. Bytes compare by content, a file and bytes given the same text differ by type,
// and resource types that differ in case are different.
INSTANTIATE_TEST_SUITE_P(
    Sources, DesignSourceSameTest,
    ::testing::Values(
        // On a file system that tells case apart, paths in other case name other files.
        SameSourceCase{"MissingFilesInOtherCase", DesignSource::File("/nowhere/A.qxw"), DesignSource::File("/nowhere/a.qxw"), false},
        SameSourceCase{"EqualMissingFiles", DesignSource::File("/nowhere/a.qxw"), DesignSource::File("/nowhere/a.qxw"), true},
        SameSourceCase{"EqualBytes", DesignSource::Bytes("ab"), DesignSource::Bytes("ab"), true},
        SameSourceCase{"OtherBytes", DesignSource::Bytes("ab"), DesignSource::Bytes("abc"), false},
        SameSourceCase{"FileAndBytes", DesignSource::File("ab"), DesignSource::Bytes("ab"), false},
        SameSourceCase{"ResourcesOfOtherTypes", DesignSource::Resource(":/t", "A"), DesignSource::Resource(":/t", "a"), false},
        SameSourceCase{"DatabaseInOtherCase",
                       DesignSource::Database(nullptr, "Blobs", "Name=?", {sql::Value::FromString("x")}, "Data"),
                       DesignSource::Database(nullptr, "blobs", "name=?", {sql::Value::FromString("x")}, "data"), true},
        SameSourceCase{"DatabaseOtherValue",
                       DesignSource::Database(nullptr, "Blobs", "Name=?", {sql::Value::FromString("x")}, "Data"),
                       DesignSource::Database(nullptr, "Blobs", "Name=?", {sql::Value::FromString("y")}, "Data"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignFileTest, BytesInMemoryOpenLikeAFileAndReadOnly)
{
    const QString path = Path("memory.qxw");
    SaveNewGroup(path, [](CDesignTemplate& design) { design.m_key = QStringLiteral("mem"); });
    const std::unique_ptr<CDesignTemplate> design = OpenDesignTemplate(DesignSource::Bytes(FileBytes(path)), true, true);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->m_key, QStringLiteral("mem"));
    EXPECT_TRUE(design->GetPage(false));
    // Memory has no file to write back to: the save asks for one, and a cancel saves nothing.
    int asked = 0;
    // Answering with no choice stands for a cancel. The presenter holds a reference to the local
    // counter, so it is taken off again before the function ends.
    SetMessagePresenter([&asked](const UserMessage& choice) {
        ++asked;
        return AnswerFileChoice(choice, std::nullopt);
    });
    EXPECT_FALSE(design->Save(nullptr));
    SetMessagePresenter({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CodeOf([] { OpenDesignStorage(DesignSource::Resource(QStringLiteral(":/no/such/template")), false, false); }),
              STG_E_FILENOTFOUND);
}

struct DialogCase {
    const char* name;
    int kind;
    bool save;
    QStringList filters;
    QString suffix;
    QString title;
};

class DesignFileDialogTest : public ::testing::TestWithParam<DialogCase> {
protected:
    // The tests' presenters refer to locals of the test body, so none may stay installed after it,
    // even when an ASSERT ends the body early.
    void TearDown() override { SetMessagePresenter({}); }
};

TEST_P(DesignFileDialogTest, OffersTheKindsFilesAndStartsWhereTheLastChoiceWas)
{
    const DialogCase& c = GetParam();
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("chosen.qxw"));
    QString shownFolder;
    // Called where the dialog would be shown: it checks how the dialog is set up and answers for
    // the user. The chosen file is never created, as the choice yields just a path.
    SetMessagePresenter([&](const UserMessage& choice) {
        QFileDialog& dialog = *choice.fileDialog;
        EXPECT_EQ(dialog.nameFilters(), c.filters);
        EXPECT_EQ(dialog.defaultSuffix(), c.suffix);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        EXPECT_EQ(dialog.acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        shownFolder = dialog.directory().absolutePath();
        return AnswerFileChoice(choice, QStringList{chosen});
    });
    DesignSource source;
    ASSERT_TRUE(ShowDesignFileDialog(nullptr, c.title, c.kind, c.save, source));
    EXPECT_EQ(source.type, DesignSource::kFile);
    EXPECT_EQ(source.path, chosen);
    // The second call exists for its starting folder, which must be that of the first choice; the
    // first call's is not checked, as it depends on what ran before.
    ASSERT_TRUE(ShowDesignFileDialog(nullptr, c.title, c.kind, c.save, source));
    EXPECT_EQ(shownFolder, folder.path());
}

// The folder the designer gives stands for the last choice until the user chooses again.
TEST_P(DesignFileDialogTest, StartsInTheFolderGivenUntilAnotherIsChosen)
{
    const DialogCase& c = GetParam();
    QTemporaryDir given;
    QTemporaryDir chosen;
    QString shownFolder;
    SetMessagePresenter([&](const UserMessage& choice) {
        shownFolder = choice.fileDialog->directory().absolutePath();
        return AnswerFileChoice(choice, QStringList{chosen.filePath(QStringLiteral("t.qxw"))});
    });
    DesignSource source;
    // Overrides what an earlier test or call has left as the last folder, and gives way in turn to
    // the choice made in the first dialog.
    SetDesignFileDialogFolder(given.path());
    ASSERT_TRUE(ShowDesignFileDialog(nullptr, c.title, c.kind, c.save, source));
    EXPECT_EQ(shownFolder, given.path());
    ASSERT_TRUE(ShowDesignFileDialog(nullptr, c.title, c.kind, c.save, source));
    EXPECT_EQ(shownFolder, chosen.path());
}

// The kind decides filters and suffix, the save flag the accept mode. Kinds -1 and 0 have no
// filter of their own here and leave the suffix empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DesignFileDialogTest,
    ::testing::Values(DialogCase{"GroupSave", 4, true, {"Template files (*.qxw)", "All Files (*.*)"}, "qxw", "Save template"},
                      DialogCase{"AnyOpen", -1, false, {"All Files (*.*)"}, "", "Open template"},
                      DialogCase{"OtherKindOpen", 0, false, {"All Files (*.*)"}, "", "Open template"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignFileTest, SaveAsWritesTheNamedFileAndOpenPromptsReadIt)
{
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(4);
    design->New();
    design->m_key = QStringLiteral("named");
    const QString path = Path("named.qxw");
    QStringList titles;
    // One answer serves all three dialogs: first as the file to write, then twice as the file to
    // read. The titles record the order.
    SetMessagePresenter([&](const UserMessage& choice) {
        titles << choice.fileDialog->windowTitle();
        return AnswerFileChoice(choice, QStringList{path});
    });
    // A new template has no file yet: Save names one.
    EXPECT_TRUE(design->Save(nullptr));
    EXPECT_EQ(design->GetSource().path, path);
    EXPECT_FALSE(design->IsNew());
    const std::unique_ptr<CDesignTemplate> any = PromptOpenDesignTemplate(nullptr, false);
    const std::unique_ptr<CDesignTemplate> group = PromptOpenDesignTemplateOfKind(4, nullptr, false);
    // Taken off before the ASSERT below, which could leave the function while the presenter still
    // refers to its locals.
    SetMessagePresenter({});
    EXPECT_EQ(titles, (QStringList{"Save template", "Open template", "Open template"}));
    ASSERT_TRUE(any && group);
    EXPECT_EQ(any->GetKind(), 4);
    EXPECT_EQ(any->m_key, QStringLiteral("named"));
    EXPECT_TRUE(group->IsOpen());
    EXPECT_EQ(group->m_key, QStringLiteral("named"));
}

// A group template that fails (or stops the program) once the save has written its header.
class InterruptedTemplate final : public CDesignTemplate {
public:
    int GetKind() const override { return 4; }
    int GetCoordinateSpace() const override { return 0; }
    bool CanHaveCutMarks() const override { return true; }
    QString GetPageName(int version) const override
    {
        // Empty during the open and the final save; calling an empty function would throw
        // std::bad_function_call.
        if (m_interrupt)
            m_interrupt();
        return CDesignTemplate::GetPageName(version);
    }
    std::function<void()> m_interrupt;
};

struct InterruptedSaveCase {
    const char* name;
    bool inPlace;
};

class InterruptedSaveTest : public DesignFileTest, public ::testing::WithParamInterface<InterruptedSaveCase> {};

TEST_P(InterruptedSaveTest, LeavesTheOldFileWholeAndTheTemplateModified)
{
    const QString source = Path("source.qxw");
    // In place, the old file is both where the pages come from and what must survive; otherwise
    // the target is an existing file with another description.
    const QString target = GetParam().inPlace ? source : Path("target.qxw");
    SaveNewGroup(source, [](CDesignTemplate& design) { design.m_description = QStringLiteral("before"); });
    if (!GetParam().inPlace)
        SaveNewGroup(target, [](CDesignTemplate& design) { design.m_description = QStringLiteral("other"); });
    const QByteArray before = FileBytes(target);
    const QStringList files = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);

    InterruptedTemplate design;
    design.Open(DesignSource::File(source), true);
    const std::uint32_t count = design.m_saveCount;
    design.m_description = QStringLiteral("after");
    // Set by hand so that the failed save has a flag it could wrongly clear.
    design.SetModified(true);
    design.m_interrupt = [] { throw CMyException(E_FAIL, "interrupted"); };
    // A failed save must change neither file nor template: bytes, source path, save count and
    // modified flag stay, and no new file is left in the folder.
    EXPECT_EQ(CodeOf([&] { design.SaveTo(DesignSource::File(target)); }), E_FAIL);
    EXPECT_EQ(FileBytes(target), before);
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(design.GetSource().path, source);
    EXPECT_EQ(design.m_saveCount, count);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), files);

    // Killed in the middle of the save, the program leaves the old file as it was too.
    design.m_interrupt = [] { std::_Exit(3); };
    // Runs in a child process, so the template here isn't touched. Exit code 3 proves that the
    // save got as far as the hook.
    EXPECT_EXIT(design.SaveTo(DesignSource::File(target)), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(FileBytes(target), before);

    design.m_interrupt = nullptr;
    // The same object must still be able to save once the interruptions are gone, which shows that
    // the failure left no lock in the way.
    ASSERT_TRUE(design.SaveTo(DesignSource::File(target)));
    EXPECT_EQ(ReadDesignHeaderFromSource(DesignSource::File(target)).description, QStringLiteral("after"));
}

INSTANTIATE_TEST_SUITE_P(Saves, InterruptedSaveTest,
                         ::testing::Values(InterruptedSaveCase{"InPlace", true}, InterruptedSaveCase{"OverAnotherFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
