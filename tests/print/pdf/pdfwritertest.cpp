// What the PDF writer puts in the file, byte by byte (header, objects, streams, the table of
// offsets, the trailer), and a writer whose output fails or that is abandoned.
#include "pdffilechecks.h"

#include "print/pdf/pdfwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace pdf;

// Each test writes to one path in a folder of its own, which is removed with the fixture.
class PdfWriter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString Path() const { return m_folder.filePath(QStringLiteral("out.pdf")); }
    std::string NarrowPath() const { return QFile::encodeName(Path()).toStdString(); }

    // The file a writer leaves after fill and Close.
    QByteArray Written(const std::function<void(Writer&)>& fill)
    {
        // fill runs before Close, so the objects it adds are numbered from 1 and those the writer
        // adds on closing come after them. The bytes are read only after Close, when the offset
        // table and trailer are in the file.
        Writer writer(NarrowPath(), 1.5);
        fill(writer);
        EXPECT_TRUE(writer.Close());
        return pdftest::FileBytes(Path());
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(PdfWriter, AFileHasItsHeaderObjectsAndEndAndPassesTheChecker)
{
    const QByteArray file = Written([](Writer& writer) {
        // Eleven objects go first, so the value 4711 lands in object 12 and a number of two digits
        // is covered as well.
        for (std::int32_t value = 1; value < 12; ++value)
            writer.WriteNewObject(value);
        writer.WriteNewObject(std::int32_t(4711));
    });
    EXPECT_TRUE(file.startsWith(QByteArray("%PDF-1.5\r\n%\x7F\x80\x81\x82\r\n\r\n")));
    EXPECT_TRUE(file.contains("\r\n12 0 obj\r\n4711\r\nendobj\r\n\r\n"));
    // The "0 " in the pattern matters: "xref" with its line end also occurs inside "startxref",
    // where the offset follows instead.
    EXPECT_TRUE(file.endsWith("startxref\r\n" + QByteArray::number(file.lastIndexOf("xref\r\n0 ")) + "\r\n%%EOF"));
    pdftest::ExpectQpdfAccepts(Path());
}

TEST_F(PdfWriter, TheTableListsEveryObjectAtItsOffsetAndTheTrailerHoldsOneIdTwice)
{
    // Five objects of the caller's, then the page tree and the catalog: seven in all.
    const QByteArray file = Written([](Writer& writer) {
        for (std::int32_t value = 1; value <= 5; ++value)
            writer.WriteNewObject(value);
    });
    // The leading line end keeps "startxref" from matching. Adding 2 steps over it to the x of
    // "xref", where the table begins.
    const int xref = file.lastIndexOf("\r\nxref\r\n") + 2;
    ASSERT_GT(xref, 0);
    const QByteArray table = file.mid(xref);
    // The count is 8 for seven objects, because entry 0 is part of the table.
    ASSERT_TRUE(table.startsWith("xref\r\n0 8\r\n"));
    const int entries = int(qstrlen("xref\r\n0 8\r\n"));
    // Entry 0 is the head of the free list. An entry is always 20 bytes (10 digits, space, 5
    // digits, space, letter, CR LF), which is why entry n can be read at 20 * n.
    EXPECT_EQ(table.mid(entries, 20), QByteArray("0000000000 65535 f\r\n"));
    for (int number = 1; number < 8; ++number) {
        const QByteArray entry = table.mid(entries + 20 * number, 20);
        ASSERT_EQ(entry.size(), 20);
        EXPECT_TRUE(entry.endsWith(" 00000 n\r\n")) << entry.toStdString();
        const int offset = entry.left(10).toInt();
        // The offset must hit the first digit of the object's number, not the line break before
        // it.
        EXPECT_TRUE(file.mid(offset).startsWith(QByteArray::number(number) + " 0 obj\r\n")) << number;
    }
    // The trailer starts right after the eighth entry. With five objects from the caller, the page
    // tree is 6 and the catalog 7.
    EXPECT_TRUE(table.mid(entries + 20 * 8).startsWith("trailer\r\n<<\r\n\t/Size 8\r\n\t/Root 7 0 R\r\n\t/ID [ <"));
    // 32 hex digits are 16 bytes, for each of the two ids.
    const QRegularExpression id(QStringLiteral("/ID \\[ <([0-9a-f]{32})> <([0-9a-f]{32})> \\]"));
    const QRegularExpressionMatch match = id.match(QString::fromLatin1(file.constData(), file.size()));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1), match.captured(2));
    EXPECT_EQ(pdftest::ObjectText(file, 6), QByteArray("<<\r\n\t/Type /Pages\r\n\t/Kids [ ]\r\n\t/Count 0\r\n>>"));
    pdftest::ExpectQpdfAccepts(Path());
}

// The value is held as a function, so it is built inside the running test rather than when the
// cases are registered.
struct ValueCase {
    const char* name;
    std::function<Value()> value;
    const char* text;
};

class WrittenValue : public PdfWriter, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(WrittenValue, GoesOutAsTheObjectsText)
{
    const ValueCase& c = GetParam();
    // The value is the only object fill adds, so its text is found under number 1.
    const QByteArray file = Written([&](Writer& writer) { writer.WriteNewObject(c.value()); });
    EXPECT_EQ(pdftest::ObjectText(file, 1), QByteArray(c.text));
}

// Three levels deep when written: the outer keys get one tab, the key inside Inner gets two. The
// empty dictionary still puts its closing brackets on a line of their own.
Dictionary Nested()
{
    Dictionary inner;
    inner["A"] = std::int32_t(1);
    Dictionary outer("Catalog");
    outer["Inner"] = inner;
    outer["Empty"] = Dictionary();
    return outer;
}

// Reals go out with exactly one decimal: 841.89 becomes 841.9, 0.26 becomes 0.3, and 595 keeps its
// ".0". Integers have none. Byte strings use two lower-case digits per byte, so 0x0F is "0f".
INSTANTIATE_TEST_SUITE_P(Values, WrittenValue,
    ::testing::Values(ValueCase{"RealRoundsToOneDecimal", [] { return Value(841.89); }, "841.9"},
        ValueCase{"WholeRealKeepsItsDecimal", [] { return Value(595.0); }, "595.0"},
        ValueCase{"NegativeReal", [] { return Value(-3.0); }, "-3.0"},
        ValueCase{"SmallReal", [] { return Value(0.26); }, "0.3"},
        ValueCase{"Integer", [] { return Value(std::int32_t(-12)); }, "-12"},
        ValueCase{"Booleans", [] { return Value(Array{true, false}); }, "[ true false ]"},
        ValueCase{"EmptyArray", [] { return Value(Array{}); }, "[ ]"},
        ValueCase{"ByteStringInHex", [] { return Value(ByteString{{0x00, 0x0F, 0xA0, 0xFF}}); }, "<000fa0ff>"},
        ValueCase{"NameAndReference", [] { return Value(Array{Name{"ICCBased"}, Reference{12}}); },
            "[ /ICCBased 12 0 R ]"},
        ValueCase{"DictionaryInAnArrayOnOneLine",
            [] {
                // Inside an array a dictionary stays on one line, unlike one nested in another
                // dictionary, which is indented over several.
                Dictionary d;
                d["A"] = std::int32_t(1);
                d["B"] = Name{"X"};
                return Value(Array{d});
            },
            "[ << /A 1 /B /X >> ]"},
        ValueCase{"NestedDictionariesIndentByLevel", [] { return Value(Nested()); },
            "<<\r\n\t/Type /Catalog\r\n\t/Inner <<\r\n\t\t/A 1\r\n\t>>\r\n\t/Empty <<\r\n\t>>\r\n>>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfDictionary, AKeySetAgainKeepsItsPlace)
{
    Dictionary d("Page");
    d["A"] = std::int32_t(1);
    d["B"] = std::int32_t(2);
    // The new value replaces the old one in place. Were the key moved to the end, the output would
    // read B before A.
    d["A"] = std::int32_t(3);
    std::ostringstream out;
    d.Write(out, 0);
    // Written straight to a stream with 0, the dictionary stays on one line, while the same type
    // written as an object is spread over several.
    EXPECT_EQ(out.str(), "<< /Type /Page /A 3 /B 2 >>");
}

TEST_F(PdfWriter, StreamsTellTheirLengthDirectlyOrInTheObjectThatFollows)
{
    const QString data = QFileInfo(Path()).absolutePath() + QStringLiteral("/data.bin");
    {
        // The block closes the file, so its ten bytes are flushed to disk before the writer reads
        // them.
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
    }
    const QByteArray file = Written([&](Writer& writer) {
        // A null pointer is fine with length 0. The expected text then has "endstream" directly
        // after "stream", without the line break that follows real data.
        IndirectStreamObject empty(nullptr, 0);
        writer.WriteStream(Dictionary(), empty, writer.ReserveObject());
        // A Length set before keeps its place ahead of the later keys.
        const std::uint8_t bytes[] = {'a', 'b', 'c'};
        IndirectStreamObject three(bytes, 3);
        Dictionary placed;
        // The 0 is only a placeholder: writing the stream replaces it with 3, and the key stays
        // ahead of N.
        placed["Length"] = std::int32_t(0);
        placed["N"] = std::int32_t(3);
        writer.WriteStream(placed, three, writer.ReserveObject());
        // For a file the length is not put in the dictionary. It refers to the next object, so
        // stream 3 is followed by object 4 holding 10, whereas the in-memory streams 1 and 2 carry
        // their lengths directly.
        FileStreamObject fromFile(QFile::encodeName(data).toStdString());
        writer.WriteStream(Dictionary(), fromFile, writer.ReserveObject());
    });
    EXPECT_EQ(pdftest::ObjectText(file, 1), QByteArray("<<\r\n\t/Length 0\r\n>>\r\nstream\r\nendstream"));
    EXPECT_EQ(pdftest::ObjectText(file, 2), QByteArray("<<\r\n\t/Length 3\r\n\t/N 3\r\n>>\r\nstream\r\nabc\r\nendstream"));
    EXPECT_TRUE(file.contains("3 0 obj\r\n<<\r\n\t/Length 4 0 R\r\n>>\r\nstream\r\n0123456789\r\nendstream\r\nendobj"
                              "\r\n\r\n4 0 obj\r\n10\r\nendobj\r\n\r\n"));
    pdftest::ExpectQpdfAccepts(Path());
}

TEST_F(PdfWriter, AbandonLeavesNoFile)
{
    Writer writer(NarrowPath(), 1.5);
    writer.WriteNewObject(std::int32_t(1));
    writer.Abandon();
    // Checked while the writer is still alive, so it is Abandon that removes the file and not the
    // destructor.
    EXPECT_FALSE(QFile::exists(Path()));
}

// Failed output must not pass for a whole file.
TEST(PdfWriterFailure, CloseReportsOutputThatDidNotReachTheFile)
{
    // Two kinds of failure: /dev/full can be opened but refuses each write for want of space,
    // while the second path cannot be opened because its folder is missing.
    for (const char* path : {"/dev/full", "/nonexistent-folder/out.pdf"}) {
        SCOPED_TRACE(path);
        Writer writer(path, 1.5);
        // More than a stream buffer holds, so that the device's refusal shows before the close.
        const std::vector<std::uint8_t> bytes(256 * 1024, 'x');
        IndirectStreamObject data(bytes.data(), std::int32_t(bytes.size()));
        writer.WriteStream(Dictionary(), data, writer.ReserveObject());
        // The constructor and WriteStream report nothing here; the caller learns of the failure
        // from Close.
        EXPECT_FALSE(writer.Close());
    }
}

TEST_F(PdfWriter, AFileStreamWhoseFileIsGoneFailsTheClose)
{
    Writer writer(NarrowPath(), 1.5);
    // No file of this name is made. Unlike a JPEG that cannot be opened, which leaves the document
    // usable, a missing stream file makes the whole output count as failed.
    FileStreamObject gone(QFile::encodeName(Path() + QStringLiteral(".gone")).toStdString());
    writer.WriteStream(Dictionary(), gone, writer.ReserveObject());
    EXPECT_FALSE(writer.Close());
}

} // namespace
