/*
 * Checks how storages and streams are changed, listed, copied and refused, by comparing a real
 * compound file with a Tree, a plain model of paths and bytes in memory. Most of the tests start
 * from one base tree; a change is made to the storage and, in the same terms, to the model, and
 * the two must then be equal. The parameterized tests take their cases from tables of named
 * functions. Objects are released before a file is opened again, so that the comparison sees what
 * the file holds and not what an open object remembers.
 */
#include "storagetestsupport.h"

#include "storage/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace storagetest {
namespace {

// The sizes lie on both sides of the format's 4096 byte cutoff: 100 and 10 bytes go to the mini
// stream, while 5000, 70000 and 100000 bytes get ordinary sectors. Many expectations below rely on
// these names and sizes, so a change here reaches most tests.
Tree BaseTree()
{
    Tree tree;
    tree.storages = {u"Box", u"Box/Inner"};
    tree.streams[u"small"] = Pattern(100, 1);
    tree.streams[u"big"] = Pattern(100000, 2);
    tree.streams[u"Box/mid"] = Pattern(5000, 3);
    tree.streams[u"Box/tiny"] = Pattern(10, 4);
    tree.streams[u"Box/Inner/deep"] = Pattern(70000, 5);
    return tree;
}

// The storage holding the stream is released on return, so callers work with a stream whose parent
// object may already be gone. The check is an EXPECT because an ASSERT cannot be used in a
// function that returns a value.
ComPtr<IStream> OpenStreamAt(IStorage* root, const std::u16string& folder, const std::u16string& name)
{
    ComPtr<IStorage> storage = Descend(root, folder);
    ComPtr<IStream> stream;
    EXPECT_EQ(storage->OpenStream(name.c_str(), kElementWrite, stream.ReleaseAndGetAddressOf()), S_OK);
    return stream;
}

// The position may lie beyond the stream's end; the write then has to fill the gap. A failed seek
// ends this helper only, and the calling change goes on.
void WriteAt(IStream* stream, std::uint64_t at, const Bytes& data)
{
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{static_cast<std::int64_t>(at)}, STREAM_SEEK_SET, nullptr), S_OK);
    WriteAll(stream, data);
}

// The model's counterpart of WriteAt. The resize fills a gap with zeros: 10 bytes patched at 9000
// into 5000 bytes give 9010 bytes, with zeros from 5000 to 8999. A patch that ends inside the
// target leaves its size alone.
void Patch(Bytes& target, std::size_t at, const Bytes& data)
{
    if (target.size() < at + data.size())
        target.resize(at + data.size());
    std::copy(data.begin(), data.end(), target.begin() + static_cast<std::ptrdiff_t>(at));
}

void Resize(IStream* stream, std::uint64_t size)
{
    ASSERT_EQ(stream->SetSize(ULARGE_INTEGER{size}), S_OK);
}

// Renames an element of the model together with everything below it. A new tree is built because
// the paths are keys and cannot be altered in place.
void MoveSubtree(Tree& tree, const std::u16string& from, const std::u16string& to)
{
    Tree moved;
    const auto rename = [&](const std::u16string& path) {
        // The slash in the prefix keeps a sibling such as "Boxes" out when "Box" is moved. With
        // "Box" to "Kiste", "Box/mid" keeps its tail "/mid" and becomes "Kiste/mid".
        return path == from || path.rfind(from + u"/", 0) == 0 ? to + path.substr(from.size()) : path;
    };
    for (const auto& [path, bytes] : tree.streams)
        moved.streams[rename(path)] = bytes;
    for (const std::u16string& path : tree.storages)
        moved.storages.insert(rename(path));
    tree = moved;
}

// Removes a stream, or a storage with everything below it; a path that is not in the model changes
// nothing.
void Erase(Tree& tree, const std::u16string& path)
{
    std::erase_if(tree.streams, [&](const auto& s) { return s.first == path || s.first.rfind(path + u"/", 0) == 0; });
    std::erase_if(tree.storages, [&](const auto& s) { return s == path || s.rfind(path + u"/", 0) == 0; });
}

// The function must make the same change twice, once through the storage interface and once in the
// model. It does not commit; the test does that afterwards.
struct Change {
    const char* name;
    std::function<void(IStorage* root, Tree& model)> apply;
};

const Change kChanges[] = {
    {"RewriteMiddle",
     [](IStorage* root, Tree& model) {
         // Bytes 50000 to 50999 lie inside the 100000 byte stream, so its size must stay the same.
         WriteAt(OpenStreamAt(root, u"", u"big").Get(), 50000, Pattern(1000, 9));
         Patch(model.streams[u"big"], 50000, Pattern(1000, 9));
     }},
    {"GrowByWritingAtTheEnd",
     [](IStorage* root, Tree& model) {
         // The write begins exactly at the old end, so nothing is overwritten and no gap arises;
         // the stream ends at 200000 bytes.
         WriteAt(OpenStreamAt(root, u"", u"big").Get(), 100000, Pattern(100000, 9));
         Patch(model.streams[u"big"], 100000, Pattern(100000, 9));
     }},
    {"ShrinkBelowTheCutoff",
     [](IStorage* root, Tree& model) {
         // The 100 bytes that remain now belong in the mini stream, so they have to survive the
         // move out of ordinary sectors.
         Resize(OpenStreamAt(root, u"", u"big").Get(), 100);
         model.streams[u"big"].resize(100);
     }},
    {"GrowAboveTheCutoffWithZeros",
     [](IStorage* root, Tree& model) {
         // The move in the other direction: the first 100 bytes are kept and the 19900 added ones
         // must read as zeros.
         Resize(OpenStreamAt(root, u"", u"small").Get(), 20000);
         model.streams[u"small"].resize(20000);
     }},
    {"WritePastTheEndLeavesZeros",
     [](IStorage* root, Tree& model) {
         WriteAt(OpenStreamAt(root, u"Box", u"mid").Get(), 9000, Pattern(10, 9));
         Patch(model.streams[u"Box/mid"], 9000, Pattern(10, 9));
     }},
    {"ShrinkThenGrowRevealsNoOldBytes",
     [](IStorage* root, Tree& model) {
         // Both resizes go through one open stream. Bytes 10 to 59999 held data before the cut and
         // must come back as zeros. The model takes the same two steps, because a single resize to
         // 60000 would keep the old bytes.
         ComPtr<IStream> stream = OpenStreamAt(root, u"Box/Inner", u"deep");
         Resize(stream.Get(), 10);
         Resize(stream.Get(), 60000);
         model.streams[u"Box/Inner/deep"].resize(10);
         model.streams[u"Box/Inner/deep"].resize(60000);
     }},
    {"ShrinkToNothing",
     [](IStorage* root, Tree& model) {
         // The stream stays as an element with no bytes, so the model empties its entry and does
         // not erase it.
         Resize(OpenStreamAt(root, u"Box/Inner", u"deep").Get(), 0);
         model.streams[u"Box/Inner/deep"].clear();
     }},
    {"ReplaceStreamByCreate",
     [](IStorage* root, Tree& model) {
         // The new content replaces the old as a whole, so the model assigns it where a write in
         // place would be patched in.
         PutStream(root, u"small", Pattern(3000, 9));
         model.streams[u"small"] = Pattern(3000, 9);
     }},
    {"ReplaceStorageByStream",
     [](IStorage* root, Tree& model) {
         PutStream(root, u"Box", Pattern(30, 9));
         // The storage's whole subtree leaves the model first; erasing after the assignment would
         // take the new stream away too, since both have the path "Box".
         Erase(model, u"Box");
         model.streams[u"Box"] = Pattern(30, 9);
     }},
    {"DestroyStream",
     [](IStorage* root, Tree& model) {
         ASSERT_EQ(root->DestroyElement(u"big"), S_OK);
         Erase(model, u"big");
     }},
    {"DestroyStorageWithEverythingInIt",
     [](IStorage* root, Tree& model) {
         ASSERT_EQ(root->DestroyElement(u"Box"), S_OK);
         Erase(model, u"Box");
     }},
    {"RenameStream",
     [](IStorage* root, Tree& model) {
         ASSERT_EQ(root->RenameElement(u"small", u"klein"), S_OK);
         MoveSubtree(model, u"small", u"klein");
     }},
    {"RenameStorageTakesItsElements",
     [](IStorage* root, Tree& model) {
         ASSERT_EQ(root->RenameElement(u"Box", u"Kiste"), S_OK);
         MoveSubtree(model, u"Box", u"Kiste");
     }},
    {"RenameToOtherCase",
     [](IStorage* root, Tree& model) {
         // The storage finds "small" under any case, and the new name clashes only with the
         // element itself, which must not count as existing. The model compares paths exactly and
         // so needs the stored spelling.
         ASSERT_EQ(root->RenameElement(u"SMALL", u"Small"), S_OK);
         MoveSubtree(model, u"small", u"Small");
     }},
};

using ChangeInMode = std::tuple<Change, bool>;

// Each change runs twice, with the second value choosing between transacted and direct mode.
class ElementChange : public ::testing::TestWithParam<ChangeInMode> {};

TEST_P(ElementChange, IsThereAfterReopening)
{
    const auto& [change, transacted] = GetParam();
    TempFolder temp;
    const std::u16string path = temp.path("job.qzh");
    Tree model = BaseTree();
    {
        ComPtr<IStorage> root = CreateDocfile(path, kCreateDirect);
        WriteTree(root.Get(), model);
    }
    {
        // The bitwise or binds more tightly than the conditional, so both flags belong to the
        // direct case.
        ComPtr<IStorage> root = OpenDocfile(path, transacted ? kOpenForWriting : STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        ASSERT_TRUE(root);
        change.apply(root.Get(), model);
        // In transacted mode the file gets the changes only here; in direct mode the call must
        // succeed as well.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    ComPtr<IStorage> reopened = OpenDocfile(path, kOpenReadOnly);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(ReadTree(reopened.Get()) == model);
}

// Test names must be unique, so the mode is appended: the first change gives "RewriteMiddleDirect"
// and "RewriteMiddleTransacted".
INSTANTIATE_TEST_SUITE_P(Changes, ElementChange, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ChangeInMode>& info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "Transacted" : "Direct");
                         });

TEST(Enumeration, ListsShorterNamesFirstThenByUpperCase)
{
    TempFolder temp;
    ComPtr<IStorage> root = CreateDocfile(temp.path("order.qzh"), kCreateDirect);
    // The names are put in out of order, so a listing in order of creation would fail.
    for (const char16_t* name : {u"zz", u"b", u"ä", u"A", u"Ab", u"@Header", u"aa", u"é", u"c"})
        PutStream(root.Get(), name, Pattern(1, 1));
    CreateChild(root.Get(), u"B2");
    // Length decides first, which puts "@Header" last although "@" comes before "A". Among equal
    // lengths the upper-case forms count: "aa" and "Ab" compare as "AA" and "AB", so "aa" leads,
    // and the storage "B2" is sorted among the streams.
    const std::vector<std::u16string> expected = {u"A", u"b", u"c", u"ä", u"é", u"aa", u"Ab", u"B2", u"zz", u"@Header"};
    EXPECT_EQ(ElementNames(root.Get()), expected);
}

TEST(Enumeration, NamesDifferingInCaseAreOneName)
{
    TempFolder temp;
    ComPtr<IStorage> root = CreateDocfile(temp.path("case.qzh"), kCreateDirect);
    PutStream(root.Get(), u"größe", Pattern(3, 1));
    ComPtr<IStream> stream;
    // Case is folded one character at a time, and "ß" has no single upper-case counterpart there.
    // "GRÖSSE" has six characters against the five of "größe" and is therefore a different name,
    // whereas "GRÖßE" is the same one.
    EXPECT_EQ(root->CreateStream(u"GRÖSSE", kElementWrite, stream.ReleaseAndGetAddressOf()), S_OK);
    stream.Reset();
    EXPECT_EQ(root->CreateStream(u"GRÖßE", kElementWrite, stream.ReleaseAndGetAddressOf()), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(GetStream(root.Get(), u"GrÖßE"), Pattern(3, 1));
}

// Past a few dozen elements a storage finds its elements by hashed name and takes new ones
// at the end of its list: what it lists, copies and writes must still be in name order.
TEST(Enumeration, ManyElementsAreFoundListedCopiedAndReadBackInNameOrder)
{
    TempFolder temp;
    std::vector<std::u16string> names;
    // 37 and 150 have no common factor, so n * 37 % 150 gives each number from 0 to 149 once, in
    // scattered order: 0, 37, 74, 111, 148, 35. Even numbers get "img" and odd ones "Img", so
    // neighbours differ in case.
    for (int n = 0; n < 150; ++n)
        names.push_back(U16((n % 2 ? QStringLiteral("Img%1") : QStringLiteral("img%1")).arg((n * 37) % 150)));
    names.push_back(u"größe");
    std::vector<std::u16string> expected = names;
    // The expected list already reflects the rename of "img0" to "a" and the removal of "Img1"
    // made below. These searches are exact, so the spelling must be the one generated above.
    expected.erase(std::find(expected.begin(), expected.end(), u"img0"));
    expected.erase(std::find(expected.begin(), expected.end(), u"Img1"));
    expected.push_back(u"a");
    // The sort uses the storage code's own comparison; the order itself is checked against a
    // written-out list in the test of shorter names above.
    std::sort(expected.begin(), expected.end(), [](const std::u16string& left, const std::u16string& right) {
        return storage::cfb::CompareNames(left, right) < 0;
    });
    {
        ComPtr<IStorage> root = CreateDocfile(temp.path("many.qzh"), kCreateDirect);
        ComPtr<IStorage> box = CreateChild(root.Get(), u"Box");
        // The index in names also selects the content, so a lookup that finds the wrong element
        // shows: "img0" has pattern 0 and "größe", the last one, 150.
        for (std::size_t n = 0; n < names.size(); ++n)
            PutStream(box.Get(), names[n], Pattern(10, static_cast<std::uint32_t>(n)));
        ComPtr<IStream> stream;
        EXPECT_EQ(box->CreateStream(u"IMG7", kElementWrite, stream.ReleaseAndGetAddressOf()), STG_E_FILEALREADYEXISTS);
        EXPECT_EQ(box->CreateStream(u"GRÖßE", kElementWrite, stream.ReleaseAndGetAddressOf()), STG_E_FILEALREADYEXISTS);
        EXPECT_EQ(GetStream(box.Get(), u"IMG0"), Pattern(10, 0));
        EXPECT_EQ(GetStream(box.Get(), u"GrÖßE"), Pattern(10, 150));
        // The shorter name moves the element from among the four-character names to the very front
        // of the list.
        ASSERT_EQ(box->RenameElement(u"img0", u"a"), S_OK);
        ASSERT_EQ(box->DestroyElement(u"IMG1"), S_OK);
        EXPECT_EQ(box->OpenStream(u"img1", kElementRead, stream.ReleaseAndGetAddressOf()), STG_E_FILENOTFOUND);
        ComPtr<IStorage> copy = CreateDocfile(temp.path("copy.qzh"), kCreateDirect);
        ASSERT_EQ(root->CopyTo(copy.Get()), S_OK);
        EXPECT_EQ(ElementNames(OpenChild(copy.Get(), u"Box").Get()), expected);
        EXPECT_EQ(ElementNames(box.Get()), expected);
    }
    // The block above has released the writing objects, so names and contents now come from the
    // file. Pattern 0 under "a" shows that the rename kept the stream's content.
    ComPtr<IStorage> reopened = OpenDocfile(temp.path("many.qzh"), kOpenReadOnly);
    ComPtr<IStorage> box = OpenChild(reopened.Get(), u"Box", kElementRead);
    EXPECT_EQ(ElementNames(box.Get()), expected);
    EXPECT_EQ(GetStream(box.Get(), u"a"), Pattern(10, 0));
    EXPECT_EQ(GetStream(box.Get(), u"GRÖßE"), Pattern(10, 150));
}

TEST(CopyTo, CopiesTheWholeStorageIntoANewFile)
{
    TempFolder temp;
    const CLSID clsid = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    const Tree tree = BaseTree();
    // The source is transacted and never committed, so the copy has to take the content from the
    // open storage and not from its file.
    ComPtr<IStorage> source = CreateDocfile(temp.path("source.qzh"), kCreateTransacted);
    WriteTree(source.Get(), tree);
    ASSERT_EQ(OpenChild(source.Get(), u"Box")->SetClass(clsid), S_OK);
    // An element held open is copied as well.
    ComPtr<IStream> held = OpenStreamAt(source.Get(), u"", u"big");
    {
        // The target is direct and gets no commit; leaving the block releases it before the copy
        // is opened for reading.
        ComPtr<IStorage> target = CreateDocfile(temp.path("copy.qzh"), kCreateDirect);
        ASSERT_EQ(source->CopyTo(target.Get()), S_OK);
    }
    ComPtr<IStorage> copy = OpenDocfile(temp.path("copy.qzh"), kOpenReadOnly);
    EXPECT_TRUE(ReadTree(copy.Get()) == tree);
    STATSTG stat;
    ASSERT_EQ(OpenChild(copy.Get(), u"Box", kElementRead)->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.clsid, clsid);
    EXPECT_EQ(stat.pwcsName, u"Box");
}

TEST(CopyTo, ReplacesStreamsAndMergesStoragesOfTheTarget)
{
    TempFolder temp;
    ComPtr<IStorage> source = CreateDocfile(temp.path("source.qzh"), kCreateDirect);
    WriteTree(source.Get(), BaseTree());
    ComPtr<IStorage> target = CreateDocfile(temp.path("target.qzh"), kCreateDirect);
    Tree existing;
    existing.storages = {u"Box"};
    // "big" exists on both sides and must take the source's 100000 bytes in place of its 7.
    // "Box/own" and "other" exist only in the target and must remain, also inside the storage
    // "Box" that both have.
    existing.streams = {{u"big", Pattern(7, 8)}, {u"Box/own", Pattern(9, 8)}, {u"other", Pattern(11, 8)}};
    WriteTree(target.Get(), existing);
    ASSERT_EQ(source->CopyTo(target.Get()), S_OK);
    Tree expected = BaseTree();
    expected.streams[u"Box/own"] = Pattern(9, 8);
    expected.streams[u"other"] = Pattern(11, 8);
    EXPECT_TRUE(ReadTree(target.Get()) == expected);
}

TEST(CopyTo, RefusesToCopyAStorageIntoItself)
{
    TempFolder temp;
    ComPtr<IStorage> root = CreateDocfile(temp.path("self.qzh"), kCreateDirect);
    WriteTree(root.Get(), BaseTree());
    // A target below the source would grow while it is being copied, so a descendant two levels
    // down is refused just like the storage itself.
    ComPtr<IStorage> inner = OpenChild(OpenChild(root.Get(), u"Box").Get(), u"Inner");
    EXPECT_EQ(root->CopyTo(inner.Get()), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->CopyTo(root.Get()), STG_E_ACCESSDENIED);
}

// The function returns the result of the call that should be refused. Preparatory calls inside it
// are checked with EXPECT, as it returns a value.
struct Refusal {
    const char* name;
    std::function<HRESULT(IStorage* root)> attempt;
    HRESULT expected;
};

// This helper and the two after it release whatever they opened on return, so only the result is
// left and a later read of the tree finds the element free.
HRESULT OpenStreamNamed(IStorage* storage, const char16_t* name, DWORD mode = kElementWrite)
{
    ComPtr<IStream> stream;
    return storage->OpenStream(name, mode, stream.ReleaseAndGetAddressOf());
}

HRESULT CreateStreamNamed(IStorage* storage, const char16_t* name, DWORD mode = kElementCreate)
{
    ComPtr<IStream> stream;
    return storage->CreateStream(name, mode, stream.ReleaseAndGetAddressOf());
}

HRESULT OpenStorageNamed(IStorage* storage, const char16_t* name, DWORD mode = kElementWrite)
{
    ComPtr<IStorage> child;
    return storage->OpenStorage(name, mode, child.ReleaseAndGetAddressOf());
}

// Names have at most 31 characters, since a directory entry has room for 32 with the closing null;
// the 26 letters and 6 digits here are one too many. The other limits concern characters, modes,
// element kinds and elements already open. "Small" clashes with "small" because names ignore case.
const Refusal kRefusals[] = {
    {"OpenMissingStream", [](IStorage* r) { return OpenStreamNamed(r, u"missing"); }, STG_E_FILENOTFOUND},
    {"OpenStorageAsStream", [](IStorage* r) { return OpenStreamNamed(r, u"Box"); }, STG_E_FILENOTFOUND},
    {"OpenStreamAsStorage", [](IStorage* r) { return OpenStorageNamed(r, u"big"); }, STG_E_FILENOTFOUND},
    {"CreateExistingWithoutCreateFlag", [](IStorage* r) { return CreateStreamNamed(r, u"big", kElementWrite); },
     STG_E_FILEALREADYEXISTS},
    {"NameOf32Characters", [](IStorage* r) { return CreateStreamNamed(r, u"abcdefghijklmnopqrstuvwxyz012345"); },
     STG_E_INVALIDNAME},
    {"EmptyName", [](IStorage* r) { return CreateStreamNamed(r, u""); }, STG_E_INVALIDNAME},
    {"NameWithSlash", [](IStorage* r) { return CreateStreamNamed(r, u"a/b"); }, STG_E_INVALIDNAME},
    {"NameWithBackslash", [](IStorage* r) { return CreateStreamNamed(r, u"a\\b"); }, STG_E_INVALIDNAME},
    {"NameWithColon", [](IStorage* r) { return CreateStreamNamed(r, u"a:b"); }, STG_E_INVALIDNAME},
    {"NameWithExclamationMark", [](IStorage* r) { return CreateStreamNamed(r, u"a!"); }, STG_E_INVALIDNAME},
    {"NoName", [](IStorage* r) { return CreateStreamNamed(r, nullptr); }, STG_E_INVALIDPOINTER},
    {"SharedElement", [](IStorage* r) { return OpenStreamNamed(r, u"big", STGM_READ | STGM_SHARE_DENY_WRITE); },
     STG_E_INVALIDFLAG},
    {"TransactedElement", [](IStorage* r) { return OpenStorageNamed(r, u"Box", kElementWrite | STGM_TRANSACTED); },
     STG_E_INVALIDFLAG},
    {"CreateForReading", [](IStorage* r) { return CreateStreamNamed(r, u"new", kElementRead); }, STG_E_INVALIDFLAG},
    {"OpenTwice",
     [](IStorage* r) {
         // The local pointer lives until the second call's result is computed, so the stream is
         // still open when "BIG" is tried.
         ComPtr<IStream> first;
         EXPECT_EQ(r->OpenStream(u"big", kElementRead, first.ReleaseAndGetAddressOf()), S_OK);
         return OpenStreamNamed(r, u"BIG", kElementRead);
     },
     STG_E_ACCESSDENIED},
    {"ReplaceOpenStream",
     [](IStorage* r) {
         // The mode of the second call permits replacing an existing stream, so the refusal comes
         // from the held object alone.
         ComPtr<IStream> held;
         EXPECT_EQ(r->OpenStream(u"big", kElementRead, held.ReleaseAndGetAddressOf()), S_OK);
         return CreateStreamNamed(r, u"big");
     },
     STG_E_ACCESSDENIED},
    {"RenameOntoExisting", [](IStorage* r) { return r->RenameElement(u"big", u"Small"); }, STG_E_FILEALREADYEXISTS},
    {"RenameMissing", [](IStorage* r) { return r->RenameElement(u"missing", u"found"); }, STG_E_FILENOTFOUND},
    {"DestroyMissing", [](IStorage* r) { return r->DestroyElement(u"missing"); }, STG_E_FILENOTFOUND},
};

class ElementRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ElementRefusal, FailsWithTheStorageError)
{
    TempFolder temp;
    // Nothing is committed; the tree is read back through the same root, so even an uncommitted
    // side effect of the refused call would show.
    ComPtr<IStorage> root = CreateDocfile(temp.path("job.qzh"), kCreateTransacted);
    WriteTree(root.Get(), BaseTree());
    EXPECT_EQ(GetParam().attempt(root.Get()), GetParam().expected);
    // Nothing was changed by the refused call.
    EXPECT_TRUE(ReadTree(root.Get()) == BaseTree());
}

INSTANTIATE_TEST_SUITE_P(Refusals, ElementRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// An element destroyed while objects are open on it goes; they answer STG_E_REVERTED.
struct OpenDestruction {
    const char* name;
    std::u16string folder; // where the open stream lies
    std::u16string destroyed; // the root's element destroyed
    // The name within folder, not a path from the root.
    std::u16string stream;
};

// In the second case the destroyed storage lies two levels above the open stream, so reverting has
// to reach through "Inner" to "deep".
const OpenDestruction kOpenDestructions[] = {
    {"TheOpenStream", u"", u"big", u"big"},
    {"AStorageWithAnOpenStreamInside", u"Box/Inner", u"Box", u"deep"},
};

class DestroyingOpenElement : public ::testing::TestWithParam<OpenDestruction> {};

TEST_P(DestroyingOpenElement, SucceedsAndRevertsWhatIsOpen)
{
    const OpenDestruction& c = GetParam();
    TempFolder temp;
    ComPtr<IStorage> root = CreateDocfile(temp.path("job.qzh"), kCreateTransacted);
    WriteTree(root.Get(), BaseTree());
    ComPtr<IStorage> folder = Descend(root.Get(), c.folder);
    ComPtr<IStream> held;
    ASSERT_EQ(folder->OpenStream(c.stream.c_str(), kElementWrite, held.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(root->DestroyElement(c.destroyed.c_str()), S_OK);

    // A new element may take the freed directory entry; the old object must not reach it.
    PutStream(root.Get(), u"newcomer", Pattern(300, 9));
    Bytes buffer(10);
    ULONG done = 0;
    EXPECT_EQ(held->Read(buffer.data(), 10, &done), STG_E_REVERTED);
    EXPECT_EQ(held->Write(buffer.data(), 10, &done), STG_E_REVERTED);
    STATSTG stat;
    EXPECT_EQ(held->Stat(&stat, STATFLAG_NONAME), STG_E_REVERTED);
    // For a stream directly in the root, folder is the root itself, which was not destroyed and
    // must go on working.
    if (folder.Get() != root.Get()) {
        EXPECT_EQ(folder->Stat(&stat, STATFLAG_NONAME), STG_E_REVERTED);
    }
    // The reverted objects are released while the newcomer exists; the open checks at the end
    // depend on this having happened first.
    held.Reset();
    folder.Reset();

    Tree expected = BaseTree();
    // The destroyed element goes from the model with everything below it; the slash keeps names
    // that merely begin alike.
    std::erase_if(expected.streams, [&](const auto& entry) {
        return entry.first == c.destroyed || entry.first.rfind(c.destroyed + u"/", 0) == 0;
    });
    std::erase_if(expected.storages, [&](const std::u16string& path) {
        return path == c.destroyed || path.rfind(c.destroyed + u"/", 0) == 0;
    });
    expected.streams[u"newcomer"] = Pattern(300, 9);
    EXPECT_TRUE(ReadTree(root.Get()) == expected);
    // The newcomer opens once only: the reverted object's release let go of nothing.
    ComPtr<IStream> newcomer;
    ASSERT_EQ(root->OpenStream(u"newcomer", kElementRead, newcomer.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(OpenStreamNamed(root.Get(), u"newcomer", kElementRead), STG_E_ACCESSDENIED);
}

INSTANTIATE_TEST_SUITE_P(Elements, DestroyingOpenElement, ::testing::ValuesIn(kOpenDestructions),
                         [](const ::testing::TestParamInfo<OpenDestruction>& info) {
                             return std::string(info.param.name);
                         });

// Every call here would be valid on a writable storage. The last case opens both elements properly
// for reading, so only the write itself can be refused.
const Refusal kReadOnlyRefusals[] = {
    {"CreateStream", [](IStorage* r) { return CreateStreamNamed(r, u"new"); }, STG_E_ACCESSDENIED},
    {"OpenStreamForWriting", [](IStorage* r) { return OpenStreamNamed(r, u"big"); }, STG_E_ACCESSDENIED},
    {"OpenStorageForWriting", [](IStorage* r) { return OpenStorageNamed(r, u"Box"); }, STG_E_ACCESSDENIED},
    {"DestroyElement", [](IStorage* r) { return r->DestroyElement(u"big"); }, STG_E_ACCESSDENIED},
    {"RenameElement", [](IStorage* r) { return r->RenameElement(u"big", u"large"); }, STG_E_ACCESSDENIED},
    {"SetClass", [](IStorage* r) { return r->SetClass(IID_IUnknown); }, STG_E_ACCESSDENIED},
    {"WriteStreamOpenedForReading",
     [](IStorage* r) {
         ComPtr<IStorage> box = OpenChild(r, u"Box", kElementRead);
         ComPtr<IStream> stream;
         EXPECT_EQ(box->OpenStream(u"mid", kElementRead, stream.ReleaseAndGetAddressOf()), S_OK);
         ULONG written = 0;
         return stream->Write("x", 1, &written);
     },
     STG_E_ACCESSDENIED},
};

class ReadOnlyRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ReadOnlyRefusal, ChangesNothing)
{
    TempFolder temp;
    const std::u16string path = temp.path("job.qzh");
    // The temporary storage is released at the end of this statement, which closes the file before
    // it is opened for reading.
    WriteTree(CreateDocfile(path, kCreateDirect).Get(), BaseTree());
    ComPtr<IStorage> root = OpenDocfile(path, kOpenReadOnly);
    EXPECT_EQ(GetParam().attempt(root.Get()), GetParam().expected);
    STATSTG stat;
    ASSERT_EQ(root->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    // STGM_READ is zero and cannot be tested as a bit, so the check is that STGM_READWRITE is
    // absent.
    EXPECT_EQ(stat.grfMode & STGM_READWRITE, 0u);
    // A root reports the path of its file as its name, where a storage inside it reports its
    // element name.
    EXPECT_EQ(stat.pwcsName, path);
    EXPECT_TRUE(ReadTree(root.Get()) == BaseTree());
}

INSTANTIATE_TEST_SUITE_P(Refusals, ReadOnlyRefusal, ::testing::ValuesIn(kReadOnlyRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
} // namespace storagetest
