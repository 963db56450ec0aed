// What the job-file back end reads from a job file and writes back into it.
#include "jobfiletest.h"

#include "document/details/detailfieldsetrecord.h"
#include "document/details/details.h"
#include "document/details/familieslist.h"
#include "document/details/familymemberstable.h"
#include "document/details/familysetslist.h"
#include "document/details/folderslist.h"
#include "document/details/itemslist.h"
#include "document/jobfile/qzhstreams.h"
#include "document/groups/groupslist.h"
#include "document/jobversioninfo.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/graphicslist.h"
#include "foundation/graphics/masks.h"
#include "foundation/records/matchtable.h"
#include "document/orders/offer.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <functional>

namespace {

// Builds streams of a job file byte by byte, has the back end open them, and compares what a save
// writes back. Encoded runs a writer on an archive in memory and returns its bytes, and Over opens
// an archive on given bytes for reading. The tests put such bytes into a file, then open, save and
// close it; the streams are read after the close. Reencoders pairs the name of a stream with a
// function that reads its record and writes it again, which gives the exact bytes the stream
// should have.
template <class Writer>
QByteArray Encoded(Writer write)
{
    ArchiveMemory archive;
    write(archive);
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

// The bytes are not copied. Pass a named array that lives as long as the archive: with a
// temporary, such as the direct result of StreamOf, the archive would read freed memory after the
// statement ends.
ArchiveMemory Over(const QByteArray& bytes)
{
    return ArchiveMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
}

// Lays out a header by hand, so that versions and damage can be made that the regular writer would
// not give. In version 1 the order is 6 bytes of magic, the 2-byte schema, 16 single bytes, a
// 2-byte value, the key and a 4-byte value. The key therefore starts at offset 8 + 16 + 2 = 26,
// and the cases below count on that.
QByteArray HeaderBytes(std::uint16_t schema, const QString& key = QStringLiteral("KEY23456"))
{
    return Encoded([&](Archive& archive) {
        archive.Write("@qzh@", 6);
        archive.WriteWord(schema);
        // The high byte is the main version: 0x0201 >> 8 is 2, so this header has four bytes more
        // before the sixteen. For 0x0100 and 0x0300 nothing is added.
        if ((schema >> 8) == 2)
            archive.Write32(std::uint32_t{0xDEADBEEF});
        for (std::uint8_t i = 0; i < 16; ++i)
            archive.Write8(i);
        archive.Write16(std::uint16_t{0});
        archive.WriteString(key);
        archive.Write32(std::uint32_t{5});
    });
}

// A header whose key is stored as the given bytes, with a few bytes of text after them.
QByteArray KeyStoredAs(const QByteArray& count)
{
    // Cuts the header at offset 26, just before the length of the key, and puts the given bytes in
    // its place. The value that normally follows the key is cut off too.
    return HeaderBytes(0x0100).left(8 + 16 + 2) + count + QByteArray("KEY23456");
}

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct HeaderCase {
    const char* name;
    std::function<QByteArray()> header; // no value: the file has no "@Header"
    unsigned int textId;                // 0: the file opens
};

// Joins the fixture that owns the back end and the folder for the files with the table row, which
// GetParam returns.
class HeaderRead : public JobFileTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderRead, OpensOrIsRefusedWithItsText)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    // A second stream is there in each case, so in the case without a header the file is a sound
    // container that just lacks "@Header".
    FileStreams streams = {{QStringLiteral("@Other"), QByteArray("x")}};
    // A function made from nullptr counts as false, and then no header is written.
    if (GetParam().header)
        streams[QStringLiteral("@Header")] = GetParam().header();
    WriteFileStreams(path, streams);
    // A header that is accepted must also give the right key. For version 2 this shows that the
    // four extra bytes were stepped over, as otherwise the key would be read from the wrong place.
    if (GetParam().textId == 0) {
        ASSERT_TRUE(backEnd.OpenJob(path, 0));
        EXPECT_EQ(backEnd.GetJobKey(), QStringLiteral("KEY23456"));
        return;
    }
    try {
        backEnd.OpenJob(path, 0);
        // If OpenJob returns at all, true or false, the test fails here: a refusal has to come as
        // an exception that carries the text.
        ADD_FAILURE() << "opened";
    } catch (const CMyException& e) {
        // The result code is a signed number and negative here, so it is cast before it is
        // compared with the unsigned constant.
        EXPECT_EQ(static_cast<std::uint32_t>(e.GetHResult()), 0x80040200u);
        EXPECT_EQ(QString::fromLatin1(e.what()), LoadStringResource(GetParam().textId));
    }
    // A refused open must leave the back end closed, not half open with a job key or streams
    // already taken over.
    EXPECT_FALSE(backEnd.IsOpen());
    // Nothing holds the file any more.
    EXPECT_EQ(RootElements(path).size(), streams.size());
}

// Main versions 1 and 2 open, 3 is too new, and damage is invalid. The cut case ends at 26 + 1 + 3
// = 30 bytes: one byte of length and three of the key's eight characters. In the case with the
// huge count the last four bytes, 00 00 00 80 with the low byte first, are 0x80000000 or
// 2147483648 characters; this must be refused and not lead to a buffer of that size. The last case
// repeats the marker for UTF-16 text where a length should follow.
INSTANTIATE_TEST_SUITE_P(
    , HeaderRead,
    ::testing::Values(HeaderCase{"Version1", [] { return HeaderBytes(0x0100); }, 0},
                      HeaderCase{"Version2WithItsExtraValue", [] { return HeaderBytes(0x0201); }, 0},
                      HeaderCase{"Version3", [] { return HeaderBytes(0x0300); }, IDS_FILE_TOO_NEW},
                      HeaderCase{"Missing", nullptr, IDS_FILE_INVALID},
                      HeaderCase{"BadMagic",
                                 [] {
                                     QByteArray bytes = HeaderBytes(0x0100);
                                     // Changes "@qzh@" to "@Qzh@", so the magic is compared with
                                     // its case.
                                     bytes[1] = 'Q';
                                     return bytes;
                                 },
                                 IDS_FILE_INVALID},
                      HeaderCase{"ShorterThanTheMagic", [] { return QByteArray("@qz"); }, IDS_FILE_INVALID},
                      HeaderCase{"CutInsideTheKey", [] { return HeaderBytes(0x0100).left(8 + 16 + 2 + 1 + 3); },
                                 IDS_FILE_INVALID},
                      HeaderCase{"KeyCountOfTwoToThe31",
                                 [] { return KeyStoredAs(QByteArray::fromHex("FFFFFF00000080")); }, IDS_FILE_INVALID},
                      HeaderCase{"KeyWithASecondUtf16Marker",
                                 [] { return KeyStoredAs(QByteArray::fromHex("FFFEFFFFFEFF")); }, IDS_FILE_INVALID}),
    [](const auto& info) { return std::string(info.param.name); });

using JobFileFormat = JobFileTest;

TEST_F(JobFileFormat, AStreamRecordOfAnUnknownVersionIsRefusedAsTooNew)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    QByteArray attributes = Encoded([](Archive& archive) { WriteAttributesStream(archive, JobAttributes()); });
    // The version word is stored low byte first, so index 1 is its high byte and the main version
    // becomes 4. The header stays valid, which shows that the check is made for this stream too.
    attributes[1] = 4;
    WriteFileStreams(path,
                     {{QStringLiteral("@Header"), HeaderBytes(0x0100)}, {QStringLiteral("@Attributes"), attributes}});
    try {
        backEnd.OpenJob(path, 0);
        ADD_FAILURE() << "opened";
    } catch (const CMyException& e) {
        // The text is that of a file too new, not of an invalid one, although the header itself
        // was accepted.
        EXPECT_EQ(QString::fromLatin1(e.what()), LoadStringResource(IDS_FILE_TOO_NEW));
    }
}

TEST_F(JobFileFormat, AFileWithoutAttributesKeepsTheJobSettingsHeldBefore)
{
    const QString first = PathOf(QStringLiteral("first.qzh"));
    // The first job supplies the settings that are to last: a number and a flag given as options,
    // and below them a folder set through the back end.
    ASSERT_TRUE(backEnd.NewJob(first, 0,
                               {{QStringLiteral("DraftSize"), oleauto::Variant(std::int32_t{777})},
                                {QStringLiteral("PrimaryIsFirst"), oleauto::Variant(true)}},
                               false));
    backEnd.SetTemplateFolder(QStringLiteral("D:/Templates"));
    ASSERT_TRUE(backEnd.CloseJob());

    const QString bare = PathOf(QStringLiteral("bare.qzh"));
    // With a header alone, nothing in this file can set or reset the job settings.
    WriteFileStreams(bare, {{QStringLiteral("@Header"), HeaderBytes(0x0100)}});
    ASSERT_TRUE(backEnd.OpenJob(bare, 0));
    EXPECT_EQ(backEnd.GetTemplateFolder(), QStringLiteral("D:/Templates"));
    // Saving writes an "@Attributes" stream even though the file had none, so the settings of the
    // first job end up in the second file.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const QByteArray bytes = StreamOf(bare, QStringLiteral("@Attributes"));
    ArchiveMemory archive = Over(bytes);
    JobAttributes read;
    ReadAttributesStream(archive, read);
    EXPECT_EQ(read.DraftSize, 777);
    // The template folder is stored under this field, so the two names mean the same value.
    EXPECT_EQ(read.AttributeText3, QStringLiteral("D:/Templates"));
    EXPECT_FALSE(read.PrimaryImageFirst); // the flags go with the job that is closed
}

// A set with one preset that differs from others by its description alone, which is enough to tell
// by == where a set came from.
AspectRatioSet Guides(const char* description)
{
    AspectRatioSet set;
    AspectRatio guide;
    guide.Description = QString::fromLatin1(description);
    set.Presets = {guide};
    return set;
}

TEST_F(JobFileFormat, ThePresetsOfTheAspectRatiosStreamWinOverTheCopyInTheAttributes)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    JobAttributes attributes;
    // The file gets two different sets. "in attributes" is the copy inside the attributes and "own
    // stream" the one in the separate stream, so the result names its source.
    attributes.AspectRatios = Guides("in attributes");
    WriteFileStreams(path, {{QStringLiteral("@Header"), HeaderBytes(0x0100)},
                            {QStringLiteral("@Attributes"),
                             Encoded([&](Archive& archive) { WriteAttributesStream(archive, attributes); })},
                            {QStringLiteral("@AspectRatios"), Encoded([](Archive& archive) {
                                 WriteAspectRatiosStream(archive, Guides("own stream"));
                             })}});
    // Opening has to apply the separate stream after the attributes, or let it win in some other
    // way; otherwise the copy would replace it.
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    backEnd.SetModified();
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The archive reads the bytes where they lie: they must outlive it.
    const QByteArray stored = StreamOf(path, QStringLiteral("@Attributes"));
    ArchiveMemory archive = Over(stored);
    JobAttributes read;
    ReadAttributesStream(archive, read);
    // The attributes are checked, not the separate stream: the save also renews the copy, so both
    // places agree afterwards.
    EXPECT_EQ(read.AspectRatios, Guides("own stream"));
}

TEST_F(JobFileFormat, AJobWithFixedImageNumbersLosesThemWhenOpened)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    JobAttributes attributes;
    // The flag is set in the file alone. Opening clears it in the job, and the save below must
    // then clear it in the file.
    attributes.IndexedImages = true;
    WriteFileStreams(path, {{QStringLiteral("@Header"), HeaderBytes(0x0100)},
                            {QStringLiteral("@Attributes"),
                             Encoded([&](Archive& archive) { WriteAttributesStream(archive, attributes); })}});
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_FALSE(backEnd.HasIndexedImages(-2));
    // Clearing the flag does not count as a change made by the user, so closing would have no
    // reason to ask about saving.
    EXPECT_FALSE(backEnd.IsModified());
    // The job is not marked as modified, yet this save has to write the attributes, as the last
    // check reads the cleared flag from the file.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const QByteArray stored = StreamOf(path, QStringLiteral("@Attributes"));
    ArchiveMemory archive = Over(stored);
    JobAttributes read;
    // Set to true beforehand, so that the false expected below must come from the stream and not
    // from the starting value of the record.
    read.IndexedImages = true;
    ReadAttributesStream(archive, read);
    EXPECT_FALSE(read.IndexedImages);
}

TEST_F(JobFileFormat, ANewJobMadeEmptyKeepsThePresetsOfTheJobBefore)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    WriteFileStreams(path, {{QStringLiteral("@Header"), HeaderBytes(0x0100)},
                            {QStringLiteral("@AspectRatios"), Encoded([](Archive& archive) {
                                 WriteAspectRatiosStream(archive, Guides("kept"));
                             })}});
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const QString made = PathOf(QStringLiteral("made.qzh"));
    // The first job is still open at this point; nothing closes it before the new one is made. The
    // new job has no presets of its own to read, so those found below were carried over in memory.
    ASSERT_TRUE(backEnd.NewJob(made, 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}}, false));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const QByteArray stored = StreamOf(made, QStringLiteral("@AspectRatios"));
    ArchiveMemory archive = Over(stored);
    AspectRatioSet read;
    ReadAspectRatiosStream(archive, read);
    EXPECT_EQ(read, Guides("kept"));
}

TEST_F(JobFileFormat, TwoViewNamesThatDifferInCaseReadBackAsOneViewWithTheSecondId)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    // Written field by field, so that both spellings reach the file: the version word, the count
    // of two, then a name and an id for each view.
    const QByteArray views = Encoded([](Archive& archive) {
        archive.WriteWord(0x0100);
        archive.Write32(std::uint32_t{2});
        archive.WriteString(QStringLiteral("Head"));
        CObjectID::Write(archive, CObjectID(QStringLiteral("first")));
        archive.WriteString(QStringLiteral("HEAD"));
        CObjectID::Write(archive, CObjectID(QStringLiteral("second")));
    });
    WriteFileStreams(path, {{QStringLiteral("@Header"), HeaderBytes(0x0100)}, {QStringLiteral("@ImageViews"), views}});
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // "Head" is read first and sets the spelling, then "HEAD" meets the same entry and replaces
    // its id. So the first name stays with the second id. Code that looks for the id "first" after
    // a reading will not find it.
    const ImageViewMap expected = {{QStringLiteral("Head"), CObjectID(QStringLiteral("second"))}};
    EXPECT_EQ(StreamOf(path, QStringLiteral("@ImageViews")),
              Encoded([&](Archive& archive) { WriteImageViewsStream(archive, expected); }));
}

// Each job-wide stream read back from a saved file and encoded again: the stream must be
// exactly that, with nothing of an older, longer content behind it.
// The stream word and a container's record, as the details storage keeps them.
template <class Container>
QByteArray ReencodedContainer(const QByteArray& bytes)
{
    ArchiveMemory in = Over(bytes);
    // The stream's own word is stepped over without a check, and 0x0100 is written in its place
    // below. A stream that starts with another word would therefore fail the comparison.
    in.ReadWord();
    Container container;
    // Read stops where the record ends, so bytes left over behind it never get into the result.
    // That is what makes leftovers show.
    container.Read(in);
    return Encoded([&](Archive& out) {
        out.WriteWord(0x0100);
        container.Write(out);
    });
}

// An entity storage's keyed table, after its own schema word, read and written again.
template <class Table>
QByteArray ReencodedTable(const QByteArray& bytes)
{
    ArchiveMemory in = Over(bytes);
    in.ReadWord();
    Table table;
    // Backgrounds, masks and graphics all go through this pair of functions with their own table
    // type, so a change to the shared format reaches all three streams.
    ReadBackgrounds(in, table);
    return Encoded([&](Archive& out) {
        out.WriteWord(0x0100);
        WriteBackgrounds(out, table);
    });
}

QByteArray ReencodedLinks(const QByteArray& bytes)
{
    ArchiveMemory in = Over(bytes);
    in.ReadWord();
    CObjectLinksOneMany links;
    // Read and Write are static here and take the links as an argument, unlike the containers
    // above, so the links need a function of their own.
    CObjectLinksOneMany::Read(in, links);
    return Encoded([&](Archive& out) {
        out.WriteWord(0x0100);
        CObjectLinksOneMany::Write(out, links);
    });
}

// The keys are full stream paths, with the storages parted by "/". The map is built on the first
// call and shared after that. A stream that a save newly writes needs an entry here, or the test
// below fails.
const std::map<QString, std::function<QByteArray(const QByteArray&)>>& Reencoders()
{
    static const std::map<QString, std::function<QByteArray(const QByteArray&)>> reencoders = {
        {QStringLiteral("@Header"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             QzhHeader header;
             ReadHeaderStream(in, header);
             return Encoded([&](Archive& out) { WriteHeaderStream(out, header); });
         }},
        {QStringLiteral("@Usage"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             CJobVersionInfo creator;
             CJobVersionInfo saver;
             // One stream holds two version records, for the creator and the last saver, and they
             // have to be written again in the order they were read.
             ReadUsageStream(in, creator, saver);
             return Encoded([&](Archive& out) { WriteUsageStream(out, creator, saver); });
         }},
        {QStringLiteral("@Attributes"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             JobAttributes attributes;
             ReadAttributesStream(in, attributes);
             return Encoded([&](Archive& out) { WriteAttributesStream(out, attributes); });
         }},
        {QStringLiteral("@AspectRatios"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             AspectRatioSet set;
             ReadAspectRatiosStream(in, set);
             return Encoded([&](Archive& out) { WriteAspectRatiosStream(out, set); });
         }},
        {QStringLiteral("@ImageViews"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             ImageViewMap views;
             ReadImageViewsStream(in, views);
             return Encoded([&](Archive& out) { WriteImageViewsStream(out, views); });
         }},
        {QStringLiteral("@HeightSettings"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             HeightSettings settings;
             ReadHeightSettingsStream(in, settings);
             return Encoded([&](Archive& out) { WriteHeightSettingsStream(out, settings); });
         }},
        {QStringLiteral("@Products"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             ProductList products;
             ReadProducts(in, products);
             return Encoded([&](Archive& out) { WriteProducts(out, products); });
         }},
        {QStringLiteral("@Offer"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             OfferRecord offer;
             ReadOffer(in, offer);
             return Encoded([&](Archive& out) { WriteOffer(out, offer); });
         }},
        {QStringLiteral("@Details/@Attributes"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             DetailFieldSet set;
             // The version found in the stream is handed on to the writer, so the fields are
             // encoded again in the layout they were read in.
             const std::uint16_t version = ReadDetailFieldSet(in, set, "test", __LINE__);
             return Encoded([&](Archive& out) { WriteDetailFieldSet(out, set, version); });
         }},
        {QStringLiteral("@Details/@File"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             // The version decides on the layout here, so it is kept and used for reading as well
             // as for writing.
             const std::uint16_t version = in.ReadWord();
             DetailValues values;
             CDetails further;
             QString tags;
             ReadDetailValues(in, values);
             ReadDetails(in, further);
             // Tags follow the two groups of details from 0x0200 on. Reading them from an older
             // record would run past its end, and the writer below uses the same condition to
             // match.
             if (version >= 0x0200)
                 in.ReadString(tags);
             return Encoded([&](Archive& out) {
                 out.WriteWord(version);
                 WriteDetailValues(out, values);
                 WriteDetails(out, further);
                 if (version >= 0x0200)
                     out.WriteString(tags);
             });
         }},
        {QStringLiteral("@Details/@Folders/@List"), ReencodedContainer<CFoldersList>},
        {QStringLiteral("#Group/@List"),
         [](const QByteArray& bytes) {
             ArchiveMemory in = Over(bytes);
             // This word is kept and written back as found, where the container streams get a
             // fixed 0x0100.
             const std::uint16_t word = in.ReadWord();
             CGroupsList pages;
             ReadGroupsList(in, pages);
             return Encoded([&](Archive& out) {
                 out.WriteWord(word);
                 WriteGroupsList(out, pages);
             });
         }},
        {QStringLiteral("@Details/@Families/@Sets"), ReencodedContainer<CFamilySetsList>},
        {QStringLiteral("@Details/@Families/@List"), ReencodedContainer<CFamiliesList>},
        {QStringLiteral("@Details/@Families/@Subjects#Atts"), ReencodedContainer<CFamilyMembersTable>},
        {QStringLiteral("@Details/@Subjects/@List"), ReencodedContainer<CItemsList>},
        {QStringLiteral("@Details/@Subjects/@List_copy"), ReencodedContainer<CItemsList>},
        {QStringLiteral("@Details/@Subjects/@List_2"), ReencodedContainer<CItemsList>},
        {QStringLiteral("@Details/@Match/@Table"), ReencodedContainer<CMatchTable>},
        {QStringLiteral("@Backgrounds/@List"), ReencodedTable<BackgroundTable>},
        {QStringLiteral("@Backgrounds/@Links"), ReencodedLinks},
        {QStringLiteral("@Masks/@List"), ReencodedTable<CMasks>},
        {QStringLiteral("@Masks/@Links"), ReencodedLinks},
        {QStringLiteral("@Graphics/@List"), ReencodedTable<CGraphicsList>},
        {QStringLiteral("@Graphics/@Links"), ReencodedLinks},
    };
    return reencoders;
}

TEST_F(JobFileFormat, EveryJobWideStreamRewrittenShorterIsCutAtItsNewEnd)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    // The saved job has to bring along the complete set of streams, as the next check compares
    // their number with the table.
    MakeSavedJob(path);
    FileStreams streams = ReadFileStreams(path);
    // Equal numbers mean that no entry of the table goes unused: together with the search by name
    // below, the table and the file must match one to one.
    ASSERT_EQ(streams.size(), Reencoders().size());
    for (auto& [name, bytes] : streams)
        bytes.append(QByteArray(300, '\x5A'));
    WriteFileStreams(path, streams);

    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // Two things are needed here: the open must ignore the extra bytes, and the save must shorten
    // each stream and not just write over its start.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    for (const auto& [name, bytes] : ReadFileStreams(path)) {
        const auto reencode = Reencoders().find(name);
        // Stops the test before the iterator is used, since going on with the end of the map would
        // be undefined.
        ASSERT_NE(reencode, Reencoders().end()) << name.toStdString();
        // The stream is compared with its own record encoded again. Had the extra bytes stayed,
        // the stream would be 300 bytes longer than the result.
        EXPECT_EQ(bytes, reencode->second(bytes)) << name.toStdString();
    }
}

TEST_F(JobFileFormat, TheOfferAndTheProductsOfAFileAreWrittenBackAsRead)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    OfferRecord offer;
    offer.Present = true;
    offer.Code = QStringLiteral("OFFER");
    ProductRecord product;
    product.ProductKey = QStringLiteral("K1");
    // The package carries a product and three different numbers, so a mix-up of the three would
    // change the bytes.
    offer.Packages.push_back(PackageRecord{QStringLiteral("P"), QStringLiteral("A1"), QStringLiteral("Basic"),
                                           {PackageProduct{product, 1, 2, 3}}});
    // The same product twice: equal entries must not be merged on the way.
    const ProductList products = {product, product};
    // These bytes are both what goes into the file and what is expected back, so the check holds
    // for the full stream and not just for chosen fields.
    const QByteArray offerBytes = Encoded([&](Archive& archive) { WriteOffer(archive, offer); });
    const QByteArray productBytes = Encoded([&](Archive& archive) { WriteProducts(archive, products); });
    WriteFileStreams(path, {{QStringLiteral("@Header"), HeaderBytes(0x0100)},
                            {QStringLiteral("@Offer"), offerBytes},
                            {QStringLiteral("@Products"), productBytes}});
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(StreamOf(path, QStringLiteral("@Offer")), offerBytes);
    EXPECT_EQ(StreamOf(path, QStringLiteral("@Products")), productBytes);

    // Closing drops them: a file without the two streams opens with neither.
    const QString bare = PathOf(QStringLiteral("bare.qzh"));
    WriteFileStreams(bare, {{QStringLiteral("@Header"), HeaderBytes(0x0100)}});
    // The same back end is used again, so an offer kept from the first job would be written into
    // this file.
    ASSERT_TRUE(backEnd.OpenJob(bare, 0));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // A job without an offer or products still gets both streams. They hold the word 0x0100, low
    // byte first, and then zero bytes: two for the offer and four for the products.
    EXPECT_EQ(StreamOf(bare, QStringLiteral("@Offer")), QByteArray::fromHex("00010000"));
    EXPECT_EQ(StreamOf(bare, QStringLiteral("@Products")), QByteArray::fromHex("000100000000"));
}

} // namespace
