/*
 * Feeds the profile walker from a job's stored profile: the first read gathers the pieces into one
 * buffer, and later reads copy or lend from it.
 */
#include "render/iccdocreader.h"

#include "render/documentprofile.h"
#include "render/renderlog.h"

#include <cstring>

iccDocReader::iccDocReader(CTheDocument& document, std::int32_t imageSet)
    : m_document(document)
    , m_imageSet(imageSet)
{
}

int iccDocReader::Read(std::uint32_t offset, void** data, std::uint32_t size)
{
    if (m_bytes.isEmpty()) {
        QByteArray bytes;
        const bool read = ReadDocumentProfile(m_document, m_imageSet, [&bytes](const char* piece, std::uint32_t length) {
            bytes.append(piece, static_cast<int>(length));
            return true;
        });
        if (!read) {
            qCWarning(lcRender) << "the job gives no colour profile for the image set" << m_imageSet;
            return qyv::IccReadError;
        }
        m_bytes = bytes;
    }
    // Added in 64 bits, since in 32 bits offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 and
    // pass.
    if (std::uint64_t(offset) + size > std::uint64_t(m_bytes.size()))
        return qyv::IccReadError;
    if (*data)
        std::memcpy(*data, m_bytes.constData() + offset, size);
    else
        *data = m_bytes.data() + offset;
    return qyv::IccOk;
}
