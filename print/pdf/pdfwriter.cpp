/*
 * Produces a PDF front to back on one output stream, recording in m_xref the byte offset at which
 * a numbered object starts. ReserveObject hands out a number by growing m_xref, so an object can
 * be referred to before it is written; the writing methods fill in its offset later. Close writes
 * the page tree over the numbers gathered in m_pageObjects, then the catalog, and last the
 * cross-reference table and trailer, which need the offsets. Write errors stick in m_out and
 * surface when Close tests it.
 */
#include "print/pdf/pdfwriter.h"

#include "foundation/files/randomnumbers.h"
#include "print/pdf/pdflog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pdf {

// Entry 0 of m_xref is the head of the free list, so real objects count from 1 and 0 can stand for
// "no object".
Writer::Writer(const std::string& fileName, double version)
    : m_fileName(fileName)
    , m_out(fileName, std::ios::binary | std::ios::out | std::ios::trunc)
    , m_xref{0}
{
    if (!m_out)
        qCWarning(lcPdf, "The PDF file %s cannot be made: %s", fileName.c_str(), std::strerror(errno));
    // Fixed once for the whole file: every real goes out with exactly one decimal.
    m_out.setf(std::ios::fixed, std::ios::floatfield);
    m_out.setf(std::ios::showpoint);
    m_out.precision(1);
    // The number format must be set before this line: without the forced decimal a version of 2.0
    // would go out as "2".
    m_out << "%PDF-" << version << kEol;
    // Bytes above 127 in the second line tell transfer programs that the file is binary.
    m_out << "%\x7F\x80\x81\x82" << kEol << kEol;
}

Writer::~Writer()
{
    if (!m_closed)
        Close();
}

ObjectRef Writer::ReserveObject()
{
    m_xref.push_back(0);
    // The number is the index of the entry just added, so the first call returns 1.
    return ObjectRef(m_xref.size() - 1);
}

ObjectRef Writer::WriteObject(const Value& value, ObjectRef number)
{
    // Taken before the object number goes out, because the table must point at the "7" of "7 0
    // obj".
    const std::streamoff position = m_out.tellp();
    m_out << number << " 0 obj" << kEol;
    value.Write(m_out, 1);
    m_out << kEol << "endobj" << kEol << kEol;
    m_xref.at(number) = position;
    return number;
}

ObjectRef Writer::WriteNewObject(const Value& value)
{
    return WriteObject(value, ReserveObject());
}

ObjectRef Writer::WriteStream(Dictionary dictionary, StreamObject& stream, ObjectRef number)
{
    const std::int32_t length = stream.GetLength();
    ObjectRef lengthObject = 0;
    if (length == -1) {
        // If the stream is object 7 and 8 is the next number, Length becomes a reference to 8, and
        // object 8 follows endstream with the byte count.
        lengthObject = ReserveObject();
        dictionary["Length"] = Reference{lengthObject};
    } else {
        dictionary["Length"] = length;
    }
    if (stream.IsCompressed())
        dictionary["Filter"] = Name{"FlateDecode"};

    const std::streamoff position = m_out.tellp();
    m_out << number << " 0 obj" << kEol;
    dictionary.Write(m_out, 1);
    m_out << kEol << "stream" << kEol;
    const std::streamoff start = m_out.tellp();
    stream.WriteData(m_out);
    const std::streamoff end = m_out.tellp();
    // A failed stream reports -1 as its position, which must not enter the subtraction.
    const std::streamoff written = (start < 0 || end < 0) ? 0 : end - start;
    if (written != 0)
        m_out << kEol;
    m_out << "endstream" << kEol << "endobj" << kEol << kEol;
    if (length == -1)
        WriteObject(std::int32_t(written), lengthObject);
    m_xref.at(number) = position;
    return number;
}

bool Writer::Close()
{
    if (m_closed)
        return false;
    // A file without pages still gets a page tree, so that readers find a whole document.
    if (m_pages == 0)
        m_pages = ReserveObject();
    Dictionary tree("Pages");
    Array kids;
    kids.reserve(m_pageObjects.size());
    for (const ObjectRef page : m_pageObjects)
        kids.emplace_back(Reference{page});
    tree["Kids"] = std::move(kids);
    tree["Count"] = std::int32_t(m_pageObjects.size());
    WriteObject(std::move(tree), m_pages);

    Dictionary catalog("Catalog");
    catalog["Pages"] = Reference{m_pages};
    WriteTrailer(WriteNewObject(std::move(catalog)));

    m_closed = true;
    const bool written = bool(m_out);
    m_out.close();
    // Closing flushes what is still buffered, so a full disk may show only in this second test.
    if (!written || !m_out) {
        qCWarning(lcPdf, "The PDF file %s was not written whole", m_fileName.c_str());
        return false;
    }
    return true;
}

void Writer::WriteTrailer(ObjectRef catalog)
{
    m_out << kEol;
    const std::streamoff xref = m_out.tellp();
    m_out << "xref" << kEol << "0 " << m_xref.size() << kEol;
    for (std::size_t i = 0; i < m_xref.size(); ++i) {
        char line[21];
        std::snprintf(line, sizeof line, "%010lld %05d %c\r\n", static_cast<long long>(m_xref[i]),
                      i == 0 ? 65535 : 0, i == 0 ? 'f' : 'n');
        // A table entry is exactly 20 bytes, as offset 15 gives "0000000015 00000 n" and CR LF;
        // the terminating zero in the 21st byte stays out of the file.
        m_out.write(line, 20);
    }

    ByteString id;
    id.bytes.resize(16);
    RandomBytes(id.bytes.data(), id.bytes.size());
    Dictionary trailer;
    trailer["Size"] = std::int32_t(m_xref.size());
    trailer["Root"] = Reference{catalog};
    trailer["ID"] = Array{id, id};
    m_out << "trailer" << kEol;
    trailer.Write(m_out, 1);
    m_out << kEol << "startxref" << kEol << xref << kEol << "%%EOF";
}

void Writer::Abandon()
{
    // Set first, so that the destructor does not finish a file that is being thrown away.
    m_closed = true;
    m_out.close();
    if (std::remove(m_fileName.c_str()) != 0 && errno != ENOENT)
        qCWarning(lcPdf, "The abandoned PDF file %s cannot be deleted: %s", m_fileName.c_str(), std::strerror(errno));
}

} // namespace pdf
