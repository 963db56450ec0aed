#pragma once

#include "com/unknown.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <type_traits>

// The little-endian fields of the engine's stored records. The reader never reads past its
// bytes: a field that does not fit marks it failed and reads as zero, so a caller checks
// Failed() once at the end and a damaged record is refused as a whole.
namespace designEngine {

class RecordWriter {
public:
    template <class T> void Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutBytes(const QByteArray& bytes)
    {
        Put(std::uint32_t(bytes.size()));
        m_bytes.append(bytes);
    }
    // u32 count of UTF-16 units, then the units.
    void PutText(const QString& text)
    {
        Put(std::uint32_t(text.size()));
        m_bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    void PutRaw(const void* data, std::size_t size) { m_bytes.append(static_cast<const char*>(data), int(size)); }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class RecordReader {
public:
    explicit RecordReader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }

    template <class T> T Get()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        GetRaw(&value, sizeof value);
        return value;
    }
    void GetRaw(void* data, std::size_t size)
    {
        if (!Fits(size)) {
            std::memset(data, 0, size);
            return;
        }
        std::memcpy(data, m_bytes.constData() + m_position, size);
        m_position += size;
    }
    QByteArray GetBytes()
    {
        const std::uint32_t size = Get<std::uint32_t>();
        if (!Fits(size))
            return {};
        QByteArray bytes = m_bytes.mid(int(m_position), int(size));
        m_position += size;
        return bytes;
    }
    QString GetText()
    {
        const std::uint32_t units = Get<std::uint32_t>();
        if (!Fits(std::uint64_t(units) * 2))
            return {};
        QString text(reinterpret_cast<const QChar*>(m_bytes.constData() + m_position), int(units));
        m_position += std::size_t(units) * 2;
        return text;
    }
    // A count of entries of at least entrySize bytes each that the bytes left cannot hold
    // fails the reader, so that a damaged count never sizes anything.
    std::uint32_t GetCount(std::size_t entrySize)
    {
        const std::uint32_t count = Get<std::uint32_t>();
        if (!Fits(std::uint64_t(count) * entrySize))
            return 0;
        return count;
    }

    bool Failed() const { return m_failed; }
    bool AtEnd() const { return m_position == std::size_t(m_bytes.size()); }

private:
    bool Fits(std::uint64_t size)
    {
        if (m_failed || size > std::uint64_t(m_bytes.size()) - m_position) {
            m_failed = true;
            return false;
        }
        return true;
    }

    const QByteArray& m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

// A record of fixed fields: Params visits its fields in their stored order with Each.
template <class Params> void PutFields(RecordWriter& writer, Params params)
{
    params.Each([&](auto& field) { writer.Put(field); });
}

template <class Params> Params GetFields(RecordReader& reader)
{
    Params params;
    params.Each([&](auto& field) { field = reader.template Get<std::decay_t<decltype(field)>>(); });
    return params;
}

} // namespace designEngine
