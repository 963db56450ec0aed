#pragma once

#include <QByteArray>

#include <streambuf>
#include <vector>

// Carries templates between QByteArray and the face library's streams: made from bytes it
// offers a copy of them to an input stream; made empty it collects what an output stream
// writes, with room for a kilobyte reserved from the start.
class vecbuf : public std::streambuf {
public:
    vecbuf();
    explicit vecbuf(const QByteArray& bytes);

    QByteArray bytes() const;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize count) override;

private:
    std::vector<char> m_bytes;
};
