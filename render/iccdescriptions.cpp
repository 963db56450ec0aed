/*
 * Reads the descriptive texts of a colour profile through callbacks that a profile walker calls.
 * One class serves byte ranges from a file; the other filters on the header, then collects texts
 * tag by tag. Both steer the walk by their return codes, and a positive one ends it early without
 * counting as a failure.
 */
#include "render/iccdescriptions.h"

#include "render/renderlog.h"

#include <algorithm>
#include <cstring>

namespace {

// The order matters: a tag's position here is also its index in m_seen and m_texts.
constexpr std::array<std::uint32_t, 4> kTextTags = {0x64657363, 0x646D6E64, 0x646D6464, 0x63707274};
// The walker's answer that ends it once nothing more is wanted; positive, so not a failure.
constexpr int kAllRead = 1;

// The walk hands the header's numbers over already in host order.
std::uint32_t HeaderNumber(const std::uint8_t* header, std::size_t at)
{
    // Copied bytewise because the header pointer need not be aligned for a 32-bit read.
    std::uint32_t value = 0;
    std::memcpy(&value, header + at, sizeof value);
    return value;
}

// An empty filter lets every value through.
bool Passes(const std::vector<std::uint32_t>& filter, std::uint32_t value)
{
    return filter.empty() || std::find(filter.begin(), filter.end(), value) != filter.end();
}

} // namespace

bool iccFileReader::Open(const QString& path)
{
    // A reader may be opened again; QFile must be closed before it takes another name.
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = m_file.error();
        m_errorText = m_file.errorString();
        qCWarning(lcRender) << "cannot open the colour profile" << path << m_errorText;
        return false;
    }
    return true;
}

int iccFileReader::Read(std::uint32_t offset, void** data, std::uint32_t size)
{
    // With no buffer to fill, nothing is read and the caller is told to supply one.
    if (!*data)
        return qyv::IccNeedBuffer;
    if (!m_file.seek(offset)) {
        m_error = m_file.error();
        m_errorText = m_file.errorString();
        return qyv::IccReadError;
    }
    const qint64 read = m_file.read(static_cast<char*>(*data), size);
    // A short read is a failure too: 100 bytes got of 128 asked gives "end of file", as QFile
    // itself reports no error for it.
    if (read != qint64(size)) {
        m_error = read < 0 ? m_file.error() : QFileDevice::ReadError;
        m_errorText = read < 0 ? m_file.errorString() : QStringLiteral("end of file");
        return qyv::IccReadError;
    }
    return qyv::IccOk;
}

iccReadDesc::iccReadDesc(std::vector<std::uint32_t> deviceClasses, std::vector<std::uint32_t> dataSpaces)
    : m_deviceClasses(std::move(deviceClasses))
    , m_dataSpaces(std::move(dataSpaces))
{
}

int iccReadDesc::Header(const std::uint8_t* header)
{
    // A profile that fails either filter ends the walk here, before any text is read, and is not
    // an error.
    return Passes(m_deviceClasses, HeaderNumber(header, 12)) && Passes(m_dataSpaces, HeaderNumber(header, 16)) ? qyv::IccOk
                                                                                                   : kAllRead;
}

int iccReadDesc::Tag(std::uint32_t signature, const std::uint8_t* data, std::uint32_t size)
{
    const auto known = std::find(kTextTags.begin(), kTextTags.end(), signature);
    if (known != kTextTags.end()) {
        const auto index = static_cast<std::size_t>(known - kTextTags.begin());
        m_seen[index] = true;
        // A call without data returns before the all-seen test below; otherwise the fourth tag
        // would end the walk before its text arrived.
        if (!data)
            return qyv::IccOk;
        IccText text;
        if (ReadIccTextTag(data, size, text) == qyv::IccOk) {
            // The length is bounded because the text may lack a terminating zero. An empty ASCII
            // text falls back to the first Unicode one.
            const std::size_t ascii = text.ascii ? strnlen(text.ascii, text.asciiLength) : 0;
            if (ascii > 0)
                m_texts[index] = QString::fromLatin1(text.ascii, static_cast<int>(ascii));
            else if (!text.unicode.empty())
                m_texts[index] = DecodeUtf16Text(text.unicode.front().text, text.unicode.front().length);
        } else {
            qCDebug(lcRender) << "a profile text tag that does not decode is passed over";
        }
    }
    // Tags that failed to decode count as seen. With three of four seen the walk goes on, so a
    // profile lacking one is walked to its end.
    return std::all_of(m_seen.begin(), m_seen.end(), [](bool seen) { return seen; }) ? kAllRead : qyv::IccSkipTag;
}
