#pragma once

#include "document/subjects/colorprofilestreams.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// A sink that keeps what it is handed and the size of each piece; it stops after the piece
// numbered stopAfter (counting from 1) when that is set.
class RecordingProfileSink final : public ColorProfileStreamOut {
public:
    bool Write(const char* data, std::uint32_t size) override
    {
        bytes.append(data, static_cast<int>(size));
        pieces.push_back(size);
        return stopAfter == 0 || pieces.size() < stopAfter;
    }

    QByteArray bytes;
    std::vector<std::uint32_t> pieces;
    std::size_t stopAfter = 0;
};

// A source over the bytes; it fails at the read numbered failAt (counting from 1) when that is
// set.
class BytesProfileSource final : public ColorProfileStreamIn {
public:
    explicit BytesProfileSource(QByteArray data, std::size_t failAtRead = 0)
        : m_data(std::move(data))
        , m_failAt(failAtRead)
    {
    }

    bool Read(char* buffer, std::uint32_t capacity, std::uint32_t& read) override
    {
        ++m_reads;
        read = 0;
        if (m_failAt != 0 && m_reads == m_failAt)
            return false;
        const auto size = std::min<qint64>(capacity, m_data.size() - m_offset);
        std::copy_n(m_data.constData() + m_offset, size, buffer);
        m_offset += size;
        read = static_cast<std::uint32_t>(size);
        return true;
    }

private:
    QByteArray m_data;
    std::size_t m_failAt;
    std::size_t m_reads = 0;
    qint64 m_offset = 0;
};

// Bytes that no two sizes share by accident: a profile's stand-in of the given length.
inline QByteArray ProfileBytes(int size, char seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return bytes;
}
