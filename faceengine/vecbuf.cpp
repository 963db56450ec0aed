/*
 * A stream buffer over a byte vector: reading uses a get area set once over the copied bytes,
 * writing appends with no put area.
 */
#include "faceengine/vecbuf.h"

vecbuf::vecbuf()
{
    m_bytes.reserve(1024);
}

vecbuf::vecbuf(const QByteArray& bytes) : m_bytes(bytes.begin(), bytes.end())
{
    setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size());
}

QByteArray vecbuf::bytes() const
{
    return QByteArray(m_bytes.data(), static_cast<int>(m_bytes.size()));
}

vecbuf::int_type vecbuf::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        m_bytes.push_back(traits_type::to_char_type(c));
    // For eof this gives some other value, since returning eof would report failure.
    return traits_type::not_eof(c);
}

std::streamsize vecbuf::xsputn(const char* s, std::streamsize count)
{
    m_bytes.insert(m_bytes.end(), s, s + count);
    return count;
}
