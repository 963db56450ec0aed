#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>

// Profiles travel between the job and its readers in pieces of at most this many bytes, so
// that no side has to hold a whole profile it does not keep anyway.
inline constexpr std::uint32_t kColorProfileChunkSize = 0x40000;

// A source of a profile's bytes.
class ColorProfileStreamIn {
public:
    // Fills up to capacity bytes of the buffer and tells how many it filled, 0 at the end;
    // false when the source failed.
    virtual bool Read(char* buffer, std::uint32_t capacity, std::uint32_t& read) = 0;

protected:
    ~ColorProfileStreamIn() = default;
};

// A sink of a profile's bytes.
class ColorProfileStreamOut {
public:
    // Takes the next piece; false stops the transfer.
    virtual bool Write(const char* data, std::uint32_t size) = 0;

protected:
    ~ColorProfileStreamOut() = default;
};

// A profile file as a source: its size is taken when the source is made and never more than
// that is read.
class ColorProfileFileSource final : public ColorProfileStreamIn {
public:
    // The file is open for reading and stays the caller's.
    explicit ColorProfileFileSource(QFile& file);
    bool Read(char* buffer, std::uint32_t capacity, std::uint32_t& read) override;

private:
    QFile& m_file;
    qint64 m_size;
    qint64 m_done = 0;
};

// Opens the profile file the text names (a full path, or a name in the colour profile
// folders) and has store take it as a source; store's answer. False, with a warning logged,
// when the name is refused or the file cannot be opened; failures of store pass on, the file
// closed.
bool StoreColorProfileFile(const QString& text, const std::function<bool(ColorProfileStreamIn&)>& store);

// Reads the source to its end into the writer, a piece of at most kColorProfileChunkSize
// bytes at a time; the number of bytes read, or -1 when the source failed.
qint64 CopyColorProfile(ColorProfileStreamIn& source, const std::function<void(const char*, std::uint32_t)>& write);

// Hands the bytes to the sink in pieces of at most kColorProfileChunkSize bytes, in order;
// false when the sink stopped.
bool HandColorProfileOut(const QByteArray& bytes, ColorProfileStreamOut& sink);
