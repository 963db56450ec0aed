#pragma once

#include "imaging/textformat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The text-image clipboard block: formatted text that the text-over-image control copies
// and pastes. Little-endian and packed: the text in UTF-16 with a 16-bit zero after it; the
// number N of character-format runs and N records of a 32-bit offset and the 96-byte
// character format; the number M of paragraph records and M records of a 32-bit offset and
// the 16-byte paragraph format. Offsets count from the start of the text, ascending; a run
// or paragraph reaches to the next record's offset or to the end of the text.
struct TextImageClip {
    template <class Format>
    struct Record {
        std::uint32_t offset = 0;
        Format format;
    };

    QString text;
    std::vector<Record<qyvImage::CharFormat>> runs;
    std::vector<Record<qyvImage::ParaFormat>> paragraphs;
};

// 100·N + 20·M + 2·(text length) + 10 bytes.
QByteArray EncodeTextImageClip(const TextImageClip& clip);

// The block's text with its runs and paragraph records, when the block holds them: its text
// ends with a zero inside the block, the two counts and their records fit in what is left,
// and every offset lies inside the text, in ascending order. Another program may have put
// the block there, so nothing of it is trusted further.
std::optional<TextImageClip> DecodeTextImageClip(const QByteArray& block);
// The text alone, when the block has a zero-terminated text at its start.
std::optional<QString> TextImageClipText(const QByteArray& block);
