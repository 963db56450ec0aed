#pragma once

#include "imaging/textformat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Clipboard payload used by the text-over-image control for copy and paste of styled text.
// Packed, little-endian:
//   UTF-16 text, terminated by a 16-bit zero
//   u32 N, then N × { u32 offset, 96-byte character format }
//   u32 M, then M × { u32 offset, 16-byte paragraph format }
// Offsets are character indexes into the text and increase; each run or paragraph lasts up
// to the following record's offset, the last one up to the end.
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

// Size in bytes: 10 + 2 per character + 100 per run + 20 per paragraph.
QByteArray EncodeTextImageClip(const TextImageClip& clip);

// The block's text with its runs and paragraph records, when the block holds them: its text
// ends with a zero inside the block, the two counts and their records fit in what is left,
// and every offset lies inside the text, in ascending order. Another program may have put
// the block there, so nothing of it is trusted further.
std::optional<TextImageClip> DecodeTextImageClip(const QByteArray& block);
// The text alone, when the block has a zero-terminated text at its start.
std::optional<QString> TextImageClipText(const QByteArray& block);
