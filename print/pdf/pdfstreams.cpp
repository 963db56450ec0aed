/*
 * Supplies the bytes of PDF streams from memory, from a file or from a text buffer. Failures while
 * reading a file are passed on through the output's fail state, while failed compression throws.
 * Buffered text is compressed on demand, by whichever of GetLength and WriteData comes first, and
 * the result is reused until the buffer grows.
 */
#include "print/pdf/pdfstreams.h"

#include "print/pdf/pdflog.h"
#include "shell/compression.h"

#include <array>
#include <new>
#include <fstream>

namespace pdf {

void IndirectStreamObject::WriteData(std::ostream& out)
{
    if (m_length > 0)
        out.write(reinterpret_cast<const char*>(m_data), m_length);
}

void FileStreamObject::WriteData(std::ostream& out)
{
    std::ifstream in(m_path, std::ios::binary);
    if (!in) {
        qCWarning(lcPdf, "The file %s cannot be read into the PDF", m_path.c_str());
        out.setstate(std::ios::failbit);
        return;
    }
    // Copied in pieces, never loaded whole: page pictures run to megabytes.
    std::array<char, 64 * 1024> piece{};
    // The last read usually falls short and fails, yet its bytes still count: a file of 150000
    // bytes goes out as 65536, 65536 and 18928.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        out.write(piece.data(), in.gcount());
        if (!out)
            return;
    }
    if (in.bad()) {
        qCWarning(lcPdf, "Reading %s into the PDF failed", m_path.c_str());
        out.setstate(std::ios::failbit);
    }
}

std::int32_t BufferStreamObject::BufferLength()
{
    const std::streamoff position = m_buffer.tellp();
    return position < 0 ? 0 : std::int32_t(position);
}

void BufferStreamObject::Compress()
{
    const std::int32_t length = BufferLength();
    // The length stands in for the content, so the text may only be appended to; overwriting at
    // the same length would keep the old compressed bytes.
    if (length == 0 || length == m_compressedMark)
        return;
    const std::string text = m_buffer.str();
    m_compressed = CompressBytes(reinterpret_cast<const std::uint8_t*>(text.data()), std::uint32_t(text.size()), -1);
    // zlib fails on text only when it runs out of memory.
    if (m_compressed.empty())
        throw std::bad_alloc();
    m_compressedMark = length;
}

std::int32_t BufferStreamObject::GetLength()
{
    if (!m_compress)
        return BufferLength();
    if (BufferLength() == 0)
        return 0;
    Compress();
    return std::int32_t(m_compressed.size());
}

void BufferStreamObject::WriteData(std::ostream& out)
{
    // GetLength also brings m_compressed up to date, so it must run before the write.
    if (GetLength() == 0)
        return;
    if (m_compress) {
        out.write(reinterpret_cast<const char*>(m_compressed.data()), std::streamsize(m_compressed.size()));
    } else {
        const std::string text = m_buffer.str();
        out.write(text.data(), std::streamsize(text.size()));
    }
}

} // namespace pdf
