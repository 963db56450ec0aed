#pragma once

#include "foundation/graphics/iccprofile.h"

#include <QByteArray>

#include <cstdint>

class CTheDocument;

// The profile a job keeps for an image set as a byte source of the profile walker. The whole
// profile is read from the job on the first read and kept in memory, which it also lends.
class iccDocReader : public qyv::iccReader {
public:
    iccDocReader(CTheDocument& document, std::int32_t imageSet);

    // IccReadError when the job gives no profile for the set, or when the bytes asked for
    // lie beyond it.
    int Read(std::uint32_t offset, void** data, std::uint32_t size) override;

private:
    CTheDocument& m_document;
    std::int32_t m_imageSet;
    QByteArray m_bytes;
};
