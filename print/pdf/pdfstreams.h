#pragma once

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace pdf {

// What a PDF stream object carries between "stream" and "endstream".
class StreamObject {
public:
    virtual ~StreamObject() = default;

    // Whether WriteData gives Flate-compressed bytes (the writer then names the filter).
    virtual bool IsCompressed() { return false; }
    virtual void WriteData(std::ostream& out) = 0;
    // The number of bytes WriteData writes; -1 when not known before writing.
    virtual std::int32_t GetLength() { return -1; }
};

// Bytes the caller keeps alive while the stream is written.
class IndirectStreamObject final : public StreamObject {
public:
    IndirectStreamObject(const std::uint8_t* data, std::int32_t length)
        : m_data(data)
        , m_length(length)
    {
    }

    void WriteData(std::ostream& out) override;
    std::int32_t GetLength() override { return m_length; }

private:
    const std::uint8_t* m_data;
    std::int32_t m_length;
};

// A file's bytes, copied as they stand.
class FileStreamObject final : public StreamObject {
public:
    explicit FileStreamObject(std::string path)
        : m_path(std::move(path))
    {
    }

    // A file that cannot be read puts the output into its failed state, so that the writer's
    // close reports a file that lacks the data it names.
    void WriteData(std::ostream& out) override;

private:
    std::string m_path;
};

// Text that a caller writes into the buffer (content operators), compressed with zlib when
// asked, at most once for each change of the buffer.
class BufferStreamObject : public StreamObject {
public:
    explicit BufferStreamObject(bool compress)
        : m_compress(compress)
    {
    }

    bool IsCompressed() override { return m_compress; }
    void WriteData(std::ostream& out) override;
    std::int32_t GetLength() override;

    std::ostringstream& Buffer() { return m_buffer; }

private:
    std::int32_t BufferLength();
    void Compress();

    bool m_compress;
    std::ostringstream m_buffer;
    std::int32_t m_compressedMark = 0;
    std::vector<std::uint8_t> m_compressed;
};

} // namespace pdf
