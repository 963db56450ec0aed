// The offer and product streams of a job file: their layouts, the 16-bit fields and what a
// reader stopped part-way keeps.
#include "document/orders/offer.h"

#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

// The description has characters outside ASCII and 0xFFFE has the top bit of a 16-bit value set,
// so the round trips below cover both.
ProductRecord Product(const char* key, std::int32_t type = 1, std::int32_t target = 0)
{
    ProductRecord product;
    product.ProductKey = QString::fromLatin1(key);
    product.Code = QStringLiteral("C-") + product.ProductKey;
    product.Description = QStringLiteral("Größe 8×10");
    product.Type = type;
    product.UserType = 0xFFFE;
    product.SubType = QStringLiteral("matte");
    product.VersionCode = QStringLiteral("v2");
    product.Target = target;
    product.TemplateKey = QStringLiteral("T1");
    product.Specialize = QStringLiteral("s");
    return product;
}

PackageProduct Line(const char* key, std::uint16_t copies)
{
    // After the product come the line's own target (7), the copies and the digital resolution
    // (300).
    return PackageProduct{Product(key), 7, copies, 300};
}

// The second package has no lines, so the written stream ends with that package's four-byte line
// count. The test that cuts off the last two bytes relies on this.
OfferRecord TwoPackageOffer()
{
    OfferRecord offer;
    offer.Present = true;
    offer.OfferKey = QStringLiteral("OK1");
    offer.Code = QStringLiteral("SPRING");
    offer.Description = QStringLiteral("Spring offer");
    offer.Currency = QStringLiteral("EUR");
    offer.Packages.push_back(PackageRecord{QStringLiteral("P1"), QStringLiteral("A1"), QStringLiteral("Basic"),
                                           {Line("x", 2), Line("y", 1)}});
    offer.Packages.push_back(PackageRecord{QStringLiteral("P2"), QStringLiteral("B"), QStringLiteral("Empty"), {}});
    return offer;
}

// The writer is passed in as a function taking the archive first and the record second, which lets
// offers and product lists share this helper.
template <class Record, class Writer>
Bytes Written(const Record& record, Writer write)
{
    ArchiveMemory archive;
    write(archive, record);
    return Contents(archive);
}

TEST(OfferStream, AnOfferThatIsNotPresentIsFourBytesAndReadsBackEmpty)
{
    OfferRecord offer = TwoPackageOffer();
    // The other fields stay filled, so the four bytes expected below show that the writer skips
    // them once the flag is off.
    offer.Present = false;
    const Bytes bytes = Written(offer, WriteOffer);
    // The schema word is stored high byte first (00 01 is version 1), the present flag low byte
    // first.
    EXPECT_EQ(bytes, (Bytes{0x00, 0x01, 0x00, 0x00}));

    Blob blob(bytes);
    // Reading starts from a filled offer to show that the reader clears what was there.
    OfferRecord read = TwoPackageOffer();
    ReadOffer(blob.archive, read);
    EXPECT_EQ(read, OfferRecord());
}

TEST(OfferStream, AnyPresentValueOtherThanZeroReadsAsPresentAndIsWrittenBackAsOne)
{
    Bytes bytes = Written(TwoPackageOffer(), WriteOffer);
    // Offset 2 is the low byte of the present flag, right after the two schema bytes.
    bytes[2] = 2;
    Blob blob(bytes);
    OfferRecord read;
    ReadOffer(blob.archive, read);
    EXPECT_EQ(read, TwoPackageOffer());
    EXPECT_EQ(Written(read, WriteOffer)[2], 1);
}

TEST(OfferStream, PackagesAndLinesReadBackInTheirOrder)
{
    Blob blob(Written(TwoPackageOffer(), WriteOffer));
    OfferRecord read;
    ReadOffer(blob.archive, read);
    EXPECT_EQ(read, TwoPackageOffer());
    // The position after reading equals the stream's length, so the reader has consumed all of it
    // and left no tail.
    EXPECT_EQ(blob.archive.Seek(0, Archive::Current), blob.bytes.size());
}

TEST(OfferStream, ALineIsItsProductThenTargetAndTwoWidenedCounts)
{
    OfferRecord offer;
    offer.Present = true;
    // The three numbers share no byte, so swapped fields or swapped bytes would show. The target
    // 0x0102 takes two bytes, 02 01, while the copies 0x0304 are widened to four, 04 03 00 00. An
    // empty text takes a single zero byte.
    offer.Packages.push_back(PackageRecord{{}, {}, {}, {PackageProduct{ProductRecord(), 0x0102, 0x0304, 0x0506}}});
    const Bytes expected = {
        0x00, 0x01, 0x01, 0x00,                         // schema, present
        0x00, 0x00, 0x00, 0x00,                         // four empty texts
        0x01, 0x00, 0x00, 0x00,                         // one package
        0x00, 0x01, 0x00, 0x00, 0x00,                   // schema, three empty texts
        0x01, 0x00, 0x00, 0x00,                         // one line
        0x00, 0x01,                                     // the line's schema
        0x00, 0x00, 0x00,                               // key, code, description
        0x00, 0x00, 0x00, 0x00,                         // type, user type
        0x00, 0x00,                                     // sub-type, version code
        0x00, 0x00,                                     // target
        0x00, 0x00,                                     // template key, specialize
        0x02, 0x01,                                     // the line's target
        0x04, 0x03, 0x00, 0x00,                         // copies
        0x06, 0x05, 0x00, 0x00,                         // digital dpi
    };
    EXPECT_EQ(Written(offer, WriteOffer), expected);
}

TEST(OfferStream, CopiesAndResolutionKeepTheirLow16Bits)
{
    OfferRecord offer;
    offer.Present = true;
    offer.Packages.push_back(PackageRecord{{}, {}, {}, {PackageProduct{}}});
    Bytes bytes = Written(offer, WriteOffer);
    // 70000 = 0x11170 in both widened fields at the end.
    const std::size_t copies = bytes.size() - 8;
    // The last eight bytes are the copies and then the resolution, four bytes each, low byte
    // first. Their fourth bytes are already zero and need no change. Dropping the bits above 16
    // leaves 0x1170, which is 70000 - 65536 = 4464.
    bytes[copies] = 0x70, bytes[copies + 1] = 0x11, bytes[copies + 2] = 0x01;
    bytes[copies + 4] = 0x70, bytes[copies + 5] = 0x11, bytes[copies + 6] = 0x01;
    Blob blob(bytes);
    OfferRecord read;
    ReadOffer(blob.archive, read);
    // An assertion, not an expectation, because the lines below index into the list.
    ASSERT_EQ(read.Packages.size(), 1u);
    EXPECT_EQ(read.Packages[0].Products.at(0).Copies, 4464);
    EXPECT_EQ(read.Packages[0].Products.at(0).DigitalDPI, 4464);
}

TEST(OfferStream, AReaderStoppedInAPackageKeepsTheTextsAndTheCompletedPackages)
{
    Bytes bytes = Written(TwoPackageOffer(), WriteOffer);
    bytes.resize(bytes.size() - 2); // inside the second package's line count
    Blob blob(bytes);
    OfferRecord read;
    EXPECT_THROW(ReadOffer(blob.archive, read), Archive::EndOfFile);
    OfferRecord expected = TwoPackageOffer();
    // The second package's texts were read in full, but a package joins the offer after its lines,
    // so the cut in its line count drops it as a whole. The offer's texts and the first package
    // stay.
    expected.Packages.pop_back();
    EXPECT_EQ(read, expected);
}

TEST(ProductsStream, DuplicatesAndTheirOrderSurvive)
{
    const ProductList products = {Product("b"), Product("a"), Product("b")};
    Blob blob(Written(products, WriteProducts));
    // The target starts with another product, so equality afterwards shows that reading replaces
    // the list and does not append to it.
    ProductList read = {Product("old")};
    ReadProducts(blob.archive, read);
    EXPECT_EQ(read, products);
}

TEST(ProductsStream, AnEmptyListIsTheSchemaAndAZeroCountAndEmptiesTheTarget)
{
    const Bytes bytes = Written(ProductList(), WriteProducts);
    // Two bytes of schema, then the count in four bytes.
    EXPECT_EQ(bytes, (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));
    Blob blob(bytes);
    ProductList read = {Product("old")};
    ReadProducts(blob.archive, read);
    EXPECT_TRUE(read.empty());
}

TEST(ProductsStream, AReaderStoppedPartWayKeepsTheProductsReadBefore)
{
    Bytes bytes = Written(ProductList{Product("a"), Product("b")}, WriteProducts);
    // The missing byte belongs to the last text of product "b". That product is lost entirely, and
    // "a", already complete, stays in the list.
    bytes.resize(bytes.size() - 1);
    Blob blob(bytes);
    ProductList read;
    EXPECT_THROW(ReadProducts(blob.archive, read), Archive::EndOfFile);
    EXPECT_EQ(read, ProductList{Product("a")});
}

struct SixteenBitCase {
    const char* name;
    std::int32_t stored;
    std::int32_t readBack;
};

class ProductNumbers : public ::testing::TestWithParam<SixteenBitCase> {};

TEST_P(ProductNumbers, TypeAndTargetKeepTheirLow16BitsSignExtended)
{
    // One number goes into both fields, as the type and as the target, so a single expected value
    // serves for the two.
    const ProductList products = {Product("p", GetParam().stored, GetParam().stored)};
    Blob blob(Written(products, WriteProducts));
    ProductList read;
    ReadProducts(blob.archive, read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Type, GetParam().readBack);
    EXPECT_EQ(read[0].Target, GetParam().readBack);
}

// Values from -32768 to 32767 survive. Beyond that the low 16 bits are read as a signed number:
// 70000 is 0x11170 and leaves 0x1170 = 4464, and 32768 is 0x8000, which reads back as -32768.
INSTANTIATE_TEST_SUITE_P(, ProductNumbers,
                         ::testing::Values(SixteenBitCase{"Small", 3, 3}, SixteenBitCase{"MinusOne", -1, -1},
                                           SixteenBitCase{"Beyond16Bits", 70000, 4464},
                                           SixteenBitCase{"Largest", 32767, 32767},
                                           SixteenBitCase{"JustBeyond", 32768, -32768}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a schema word other than version 1 is refused, and what the reader's target holds
// then.
struct SchemaCase {
    const char* name;
    bool offer;       // the "@Offer" stream, else "@Products"
    std::size_t word; // offset of the schema word made version 2
    bool targetKept;  // the target is as it was before the read
};

class SchemaRefused : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(SchemaRefused, RaisesBadSchema)
{
    const SchemaCase& c = GetParam();
    const ProductList products = {Product("a")};
    OfferRecord offer;
    offer.Present = true;
    // The package's texts are empty, one byte each, which keeps the offsets in the case table easy
    // to work out.
    offer.Packages.push_back(PackageRecord{{}, {}, {}, {Line("x", 1)}});
    Bytes bytes = c.offer ? Written(offer, WriteOffer) : Written(products, WriteProducts);
    // The version sits in the second byte of the word. Should the layout change, a stale offset is
    // likely to be caught here, before an unrelated byte is altered.
    ASSERT_EQ(bytes.at(c.word + 1), 0x01) << "not a schema word";
    bytes[c.word + 1] = 0x02;
    Blob blob(bytes);
    if (c.offer) {
        OfferRecord read = TwoPackageOffer();
        EXPECT_THROW(ReadOffer(blob.archive, read), Archive::BadSchema);
        EXPECT_EQ(read == TwoPackageOffer(), c.targetKept);
    } else {
        // Two products in the target against one in the stream: a size of 2 after the exception
        // means that the old list was not touched.
        ProductList read = {Product("old"), Product("older")};
        EXPECT_THROW(ReadProducts(blob.archive, read), Archive::BadSchema);
        EXPECT_EQ(read.size() == 2, c.targetKept);
    }
}

// The offsets follow from the layout. The first product comes after the schema and the count, 2 +
// 4 = 6. The first package comes after the schema, the flag, four empty texts and the count, 2 + 2
// + 4 + 4 = 12. Its first line follows the package's schema, three empty texts and line count, 12
// + 2 + 3 + 4 = 21. A bad word at the head leaves the target as it was; further in, the target has
// already changed.
INSTANTIATE_TEST_SUITE_P(, SchemaRefused,
                         ::testing::Values(SchemaCase{"ProductsHead", false, 0, true},
                                           SchemaCase{"Product", false, 6, false},
                                           SchemaCase{"OfferHead", true, 0, true},
                                           SchemaCase{"Package", true, 12, false},
                                           SchemaCase{"PackageLine", true, 21, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The key gets a prefix so that it differs from the code; a search that compared keys would find
// nothing.
PackageRecord Package(const char* code)
{
    return PackageRecord{QStringLiteral("P-") + QString::fromLatin1(code), QString::fromLatin1(code), {}, {}};
}

TEST(OfferPackages, AreFoundByTheirCodeWhateverItsCaseTheFirstOneWinning)
{
    OfferRecord offer;
    for (const char* code : {"A1", "B", "A1", ""})
        offer.AddPackage(Package(code));
    // "A1" stands at 0 and again at 2, and the lower index is the answer.
    EXPECT_EQ(offer.FindPackageByCode(QStringLiteral("a1")), 0);
    EXPECT_EQ(offer.FindPackageByCode(QStringLiteral("b")), 1);
    // The package at index 3 has an empty code, yet an empty search text finds nothing.
    EXPECT_EQ(offer.FindPackageByCode(QString()), -1);
    EXPECT_EQ(offer.FindPackageByCode(QStringLiteral("C")), -1);
}

TEST(OfferPackages, APackageAddedAfterALookUpIsFound)
{
    OfferRecord offer;
    offer.AddPackage(Package("A"));
    // This miss comes before "B" is added. Whatever a look-up keeps for later must not hide the
    // new package, which is expected at index 1 afterwards.
    EXPECT_EQ(offer.FindPackageByCode(QStringLiteral("B")), -1);
    offer.AddPackage(Package("B"));
    EXPECT_EQ(offer.FindPackageByCode(QStringLiteral("B")), 1);
    // A copy made after look-ups must answer by itself, again whatever the case of the code.
    const OfferRecord copy = offer;
    EXPECT_EQ(copy.FindPackageByCode(QStringLiteral("a")), 0);
}

TEST(OfferPackages, AReadOfferFindsItsPackages)
{
    OfferRecord stale = TwoPackageOffer();
    // Looks up once before the read, so that anything a look-up leaves in the offer must still
    // agree with the packages ReadOffer puts there. These packages were put straight into the list
    // without AddPackage and have to be found as well.
    EXPECT_EQ(stale.FindPackageByCode(QStringLiteral("B")), 1);
    Blob blob(Written(TwoPackageOffer(), WriteOffer));
    ReadOffer(blob.archive, stale);
    EXPECT_EQ(stale.FindPackageByCode(QStringLiteral("a1")), 0);
    EXPECT_EQ(stale.FindPackageByCode(QStringLiteral("b")), 1);
}

} // namespace
