#pragma once

#include "win/hresult.h"

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <ios>
#include <string>
#include <type_traits>

struct SAFEARRAY;
struct VARIANT;

// The program's one binary serialiser: a byte stream with a position, and on top of it the
// record encoding every persisted record uses (little-endian integers, the counted-string
// encoding, VARIANT and SAFEARRAY values, byte arrays and schema words). Failures are
// reported only by exceptions.
class Archive {
public:
    class Exception;
    class BadSchema;
    class EndOfFile;

    enum Origin : int { Begin = 0, Current = 1, End = 2 };

    virtual ~Archive() = default;

    virtual std::uint32_t Read(void* destination, std::uint32_t count) = 0;
    virtual std::uint32_t Write(const void* source, std::uint32_t count) = 0;
    virtual std::uint32_t Seek(std::int32_t offset, int origin) = 0;
    virtual std::uint32_t SetSize(std::uint32_t length) = 0;
    // Cuts the archive at the current position.
    virtual void Truncate();
    // Empties the archive.
    virtual void Clear();

    // Fixed-width fields; a short read raises EndOfFile.
    template <typename T> void Read8(T& value) { ReadField<1>(value); }
    template <typename T> void Read16(T& value) { ReadField<2>(value); }
    template <typename T> void Read32(T& value) { ReadField<4>(value); }
    template <typename T> void Read64(T& value) { ReadField<8>(value); }
    template <typename T> void Write8(const T& value) { WriteField<1>(value); }
    template <typename T> void Write16(const T& value) { WriteField<2>(value); }
    template <typename T> void Write32(const T& value) { WriteField<4>(value); }
    template <typename T> void Write64(const T& value) { WriteField<8>(value); }

    // The schema word that opens every record: the high byte is the record's version.
    std::uint16_t ReadWord();
    void WriteWord(std::uint16_t word);

    // Counts: below 255 one byte; below 0xFFFE 0xFF and a u16; else 0xFF, 0xFFFF and a u32.
    // ReadCount gives -1 for the marker 0xFF 0xFFFE that opens a UTF-16 string.
    std::int32_t ReadCount();
    void WriteCount(std::uint32_t count);

    // Strings: the 8-bit form (count, Windows-1252 bytes) or the UTF-16 form (0xFF 0xFFFE,
    // count of code units, UTF-16LE). Texts of plain ASCII take the 8-bit form.
    void ReadString(std::string& text);
    void ReadString(std::u16string& text);
    void ReadString(QString& text);
    void WriteString(const std::string& text);
    void WriteString(const std::u16string& text);
    void WriteString(const QString& text);

    // A u32 length, then the bytes.
    void ReadByteArray(QByteArray& bytes);
    void WriteByteArray(const QByteArray& bytes);

    // A VARIANT: its u16 type tag, then the value. Empty, null, 16- and 32-bit integers,
    // booleans, error codes, floats, dates, currency, BSTRs, unsigned bytes and arrays of
    // them are stored; any other tag raises BadSchema (a writer has written the tag by then).
    // The reader clears the target first; the target is always a valid VARIANT afterwards,
    // empty when the value could not be read.
    void ReadVariant(VARIANT& value);
    void WriteVariant(const VARIANT& value);

    // A SAFEARRAY: element type, dimensions with their bounds, then the elements of the
    // number types row by row. Arrays of other types keep only their shape. The array read
    // is the caller's, to be freed with SafeArrayDestroy.
    SAFEARRAY* ReadSafeArray();
    void WriteSafeArray(SAFEARRAY* array);

protected:
    Archive() = default;
    Archive(const Archive&) = default;
    Archive& operator=(const Archive&) = default;

    // Reads exactly count bytes or raises EndOfFile.
    void ReadExact(void* destination, std::uint32_t count);

    // An archive whose bytes lie in memory and do not change under it may lend them, as a
    // stream buffer lends its get area: [next, end) are the bytes from the position on, and
    // fixed-width fields are then taken from there without a call each. The archive keeps
    // the area in step with every read and seek of its own; the fields move next on.
    void SetReadArea(const std::uint8_t* next, const std::uint8_t* end)
    {
        m_readNext = next;
        m_readEnd = end;
    }
    const std::uint8_t* ReadAreaNext() const { return m_readNext; }
    const std::uint8_t* ReadAreaEnd() const { return m_readEnd; }

private:
    static_assert(std::endian::native == std::endian::little,
                  "fields are copied as they lie in memory, which must be little-endian");

    template <std::size_t Size, typename T> void ReadField(T& value)
    {
        static_assert(sizeof(T) == Size && std::is_trivially_copyable_v<T>);
        if (static_cast<std::size_t>(m_readEnd - m_readNext) >= Size) {
            std::memcpy(&value, m_readNext, Size);
            m_readNext += Size;
            return;
        }
        ReadExact(&value, Size);
    }
    template <std::size_t Size, typename T> void WriteField(const T& value)
    {
        static_assert(sizeof(T) == Size && std::is_trivially_copyable_v<T>);
        Write(&value, Size);
    }

    // Reads a run of bytes whose length a record gives.
    void ReadByteRun(QByteArray& bytes, std::uint32_t length);
    // Reads a string's count, past the UTF-16 marker when there is one; true for the UTF-16
    // form.
    bool ReadStringHeader(std::uint32_t& count);
    // Most stored texts are short: these read one straight into its text, without a buffer
    // of their own, and give false, reading nothing, for the empty text and for the long
    // ones, which are read in bounded chunks.
    static constexpr std::uint32_t kDirectUnits = 64 * 1024;
    static constexpr std::uint32_t kDirectBytes = 256;
    bool ReadUtf16Direct(QString& text, std::uint32_t count);
    bool ReadNarrowDirect(QString& text, std::uint32_t count);
    void WriteUtf16(const char16_t* units, std::size_t length);
    void WriteNarrowed(const char16_t* units, std::size_t length);

    // The lent bytes (see SetReadArea); none unless an archive lends them.
    const std::uint8_t* m_readNext = nullptr;
    const std::uint8_t* m_readEnd = nullptr;
};

// A failure of an archive: the underlying stream or buffer failed (with its HRESULT), or a
// record could not be read. The message reads "Archive Exception [what]\nfile(line)", or is
// the bare message when no place is given.
class Archive::Exception : public std::ios_base::failure {
public:
    Exception(HRESULT hr, const char* sourceFile, int line);
    Exception(const char* message, const char* sourceFile, int line);
    explicit Exception(const char* message);

    // The failure's code: the stream's or buffer's HRESULT, E_FAIL for the message forms.
    HRESULT GetHResult() const noexcept { return m_hr; }

private:
    HRESULT m_hr;
};

// A schema word or a type tag the reader does not know.
class Archive::BadSchema : public Archive::Exception {
public:
    BadSchema(const char* sourceFile, int line);
};

// A read returned fewer bytes than the field needs.
class Archive::EndOfFile : public Archive::Exception {
public:
    EndOfFile();
    EndOfFile(const char* sourceFile, int line);
};
