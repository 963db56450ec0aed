#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// A walker over ICC colour profiles (ICC.1): it reads the 128-byte header and the tag table
// from any byte source, checks both, and hands the header and each tag to a handler that
// picks the tags it wants. Profile numbers are big-endian; a tag's signature is its four
// characters read as a big-endian number ("desc" is 0x64657363).
namespace qyv {

// Results of the walk, the readers and the handlers.
constexpr int IccOk = 0;
// A handler's answer: leave this tag out and go on.
constexpr int IccSkipTag = 2;
// A reader's answer when asked for its own memory: it has none, give it a buffer.
constexpr int IccNeedBuffer = 3;
constexpr int IccReadError = -2;
// The source is no profile: too short, or no "acsp" at byte 36.
constexpr int IccNotAProfile = -3;
// The header, the tag table or a tag is damaged or out of bounds.
constexpr int IccBadData = -4;
// A tag type that the text decoder does not read.
constexpr int IccUnsupported = -5;

// Flag of ReadIccProfile: hand the header's numbers and the tag signatures over in host byte
// order.
constexpr unsigned IccHostByteOrder = 1;

// A byte source of a profile.
class iccReader {
public:
    // Reads size bytes at the offset. When *data is not null the bytes are copied there.
    // When it is null the reader either points it at bytes in memory of its own, which stay
    // valid for the walk, and returns 0, or returns IccNeedBuffer to be given a buffer.
    // 0 is success, IccReadError a failed read, other negative values other failures.
    virtual int Read(std::uint32_t offset, void** data, std::uint32_t size) = 0;

protected:
    ~iccReader() = default;
};

// What the walk calls with what it finds.
class iccReadFn {
public:
    // The 128-byte header; 0 goes on, anything else ends the walk with that value.
    virtual int Header(const std::uint8_t* header) = 0;
    // First with null data, asking whether the tag is wanted: 0 yes, IccSkipTag no, anything
    // else ends the walk with that value. For a wanted tag then again with its bytes: 0 or
    // IccSkipTag go on, anything else ends the walk with that value.
    virtual int Tag(std::uint32_t signature, const std::uint8_t* data, std::uint32_t size) = 0;
    virtual ~iccReadFn() = default;
};

} // namespace qyv

// One localised text of a text tag: big-endian UTF-16 characters (not aligned, not
// terminated), see DecodeUtf16Text.
struct IccUnicodeText {
    std::uint32_t language = 0;
    std::uint16_t reserved = 0;
    std::uint32_t length = 0; // in characters
    const std::uint8_t* text = nullptr;
};

// The decoded text of a "text" or "desc" tag. Nothing is copied: the pointers point into the
// tag's bytes, which must outlive the record. The 8-bit texts are not terminated.
struct IccText {
    std::uint32_t asciiLength = 0;
    const char* ascii = nullptr;
    std::uint16_t scriptCode = 0;
    std::uint32_t scriptLength = 0;
    const char* script = nullptr;
    std::vector<IccUnicodeText> unicode;
};

// Walks the profile: the header (Header), then each tag of the table in order (Tag).
// IccOk when the walk ended normally, else a negative failure or a handler's answer. Tags
// beyond the profile size, off a 4-byte boundary, shorter than 8 bytes or of 512 KiB or more,
// and tables of more than 5000 tags, are IccBadData.
int ReadIccProfile(qyv::iccReader& reader, unsigned flags, qyv::iccReadFn& handler);

// Decodes a "text" tag or a "desc" tag (the description type of ICC version 2); the
// multi-localised type of version 4 ("mluc") and others are IccUnsupported. The record is
// emptied first.
int ReadIccTextTag(const std::uint8_t* tag, std::uint32_t size, IccText& text);

// count UTF-16 units as they lie in memory: big-endian, with or without a byte-order mark,
// or little-endian after a mark.
QString DecodeUtf16Text(const void* units, std::uint32_t count);
