#pragma once

#include "print/pdf/pdfcontent.h"
#include "print/pdf/pdfstreams.h"
#include "print/pdf/pdfvalue.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace pdf {

// Writes one PDF file in a single pass: the header, each object as its caller hands it over,
// and, once closed, what ties the file together: its page tree, document catalog, table of
// object offsets and trailer
// (ISO 32000-1, section 7.5). Nothing written is revisited; numbers may be reserved before
// their objects are written. Single-threaded.
class Writer {
public:
    // Opens (creates or empties) the file and writes the header. A file that cannot be opened
    // leaves the output failed, which Close reports.
    Writer(const std::string& fileName, double version);
    // Closes a writer that is still open.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    ObjectRef ReserveObject();
    ObjectRef WriteObject(const Value& value, ObjectRef number);
    ObjectRef WriteNewObject(const Value& value);
    // The dictionary gains Length (a reference to the object that follows the stream when
    // the length is not known before) and, for compressed data, Filter.
    ObjectRef WriteStream(Dictionary dictionary, StreamObject& stream, ObjectRef number);

    // One content stream for the page, shown by as many page objects as copies. The page must outlive
    // the call only.
    void AddPage(Page& page, std::uint32_t copies);
    // The JPEG file as an image XObject with the soft mask (0 for none); {0, 0, 0}, with no
    // number taken, when the imaging engine cannot open the file. Engine failures while the
    // file's properties are read raise ComError.
    ImageRef AddJpegImage(const std::string& path, ObjectRef softMask);
    // An ICC-based colour space over the profile's bytes (written uncompressed); the number
    // of the colour-space array.
    ObjectRef AddICCColorSpace(const std::uint8_t* bytes, std::int32_t count);
    Dictionary BuildResources(const Content& content) const;

    // Writes the rest of the file and closes it. False when any byte of the file did not
    // reach it (the file cannot be opened, a write or the close failed).
    bool Close();
    // Closes and deletes the file; nothing more is written.
    void Abandon();

    const std::string& FileName() const { return m_fileName; }

private:
    void WriteTrailer(ObjectRef catalog);

    std::string m_fileName;
    std::ofstream m_out;
    std::vector<std::streamoff> m_xref;
    ObjectRef m_pages = 0;
    std::vector<ObjectRef> m_pageObjects;
    bool m_closed = false;
};

} // namespace pdf
