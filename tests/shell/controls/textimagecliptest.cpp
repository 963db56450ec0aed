// The text-image clipboard block: its size and layout, and what a reader accepts of a block
// another program may have written.
#include "shell/controls/textimageclip.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using qyvImage::CharFormat;
using qyvImage::ParaFormat;

// Builds the clip the other tests encode: five characters, runs at 0 and 3, paragraphs at 0 and 2.
// The values differ from field to field, so two fields swapped in the block would show.
TextImageClip TwoRunsTwoParagraphs()
{
    TextImageClip clip;
    clip.text = QStringLiteral("ab\rcd");
    CharFormat bold;
    bold.mask = qyvImage::kCharAll;
    bold.effects = qyvImage::kEffectBold;
    bold.codePage = 1252;
    bold.colour = 0x00112233;
    bold.face = QStringLiteral("Serif");
    CharFormat plain;
    plain.mask = qyvImage::kCharAll;
    ParaFormat centred;
    centred.mask = qyvImage::kParaAll;
    centred.alignment = qyvImage::kAlignCentre;
    clip.runs = {{0, bold}, {3, plain}};
    clip.paragraphs = {{0, ParaFormat{}}, {2, centred}};
    return clip;
}

// Overwrites four bytes in place, low byte first on any host. offset is not checked and must leave
// four bytes inside the block.
void PutUint32(QByteArray& block, int offset, std::uint32_t value)
{
    qToLittleEndian(value, block.data() + offset);
}

TEST(TextImageClip, BlockIsTextRunsAndParagraphsPacked)
{
    const QByteArray block = EncodeTextImageClip(TwoRunsTwoParagraphs());
    // The sum is 260 bytes: two runs of 100, two paragraphs of 20, five characters of 2, and 10
    // for the text's closing zero and the two 4-byte counts.
    ASSERT_EQ(block.size(), 100 * 2 + 20 * 2 + 2 * 5 + 10);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(block.constData()), u'a');
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(block.constData() + 10), 0);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 12), 2u);
    // A run is a 4-byte offset followed by its 96-byte format, so the first starts at 16, its
    // format at 20, and the second run at 116.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 16), 0u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 20), 96u) << "the record's own size";
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(block.constData() + 20 + 24), 1252) << "the code page at byte 24";
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 20 + 4), 0x17Fu) << "every field's mask bit";
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 20 + 12), 240u) << "the size at byte 12";
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 20 + 16), 1u) << "bold among the effects at 16";
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 20 + 20), 0x00112233u) << "the colour at 20";
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(block.constData() + 20 + 32), u'S') << "the face at 32";
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(block.constData() + 20 + 32 + 2 * 5), 0) << "the face ends";
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 116), 3u);
    // The paragraph count follows the runs at 16 + 2 * 100 = 216. Paragraphs start at 220, each a
    // 4-byte offset and a 16-byte format, which puts the second at 240.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 216), 2u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 240), 2u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData() + 244), 16u);
}

TEST(TextImageClip, ReadsBackWhatWasWritten)
{
    const TextImageClip written = TwoRunsTwoParagraphs();
    const std::optional<TextImageClip> read = DecodeTextImageClip(EncodeTextImageClip(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, written.text);
    ASSERT_EQ(read->runs.size(), 2u);
    EXPECT_EQ(read->runs[1].offset, 3u);
    EXPECT_TRUE(read->runs[0].format.SameAs(written.runs[0].format));
    // Checked separately, so the test does not depend on whether SameAs looks at the mask.
    EXPECT_EQ(read->runs[0].format.mask, written.runs[0].format.mask);
    ASSERT_EQ(read->paragraphs.size(), 2u);
    EXPECT_EQ(read->paragraphs[1].format, written.paragraphs[1].format);
}

struct DamagedBlock {
    const char* name;
    void (*damage)(QByteArray& block);
    // Whether TextImageClipText still finds the text after the damage; DecodeTextImageClip must
    // refuse the block in either case.
    bool textLeft;
};

class TextImageClipDamage : public ::testing::TestWithParam<DamagedBlock> {};

// A block that does not hold together gives no formats; its text is still there when it
// ends inside the block.
TEST_P(TextImageClipDamage, IsNotTrusted)
{
    QByteArray block = EncodeTextImageClip(TwoRunsTwoParagraphs());
    GetParam().damage(block);
    EXPECT_FALSE(DecodeTextImageClip(block));
    EXPECT_EQ(TextImageClipText(block).has_value(), GetParam().textLeft);
}

// Each case breaks one rule. Three runs would need 16 + 300 bytes of the 260, and three paragraphs
// 220 + 60. The huge count times 100 does not fit in 32 bits, so a size worked out in 32 bits
// would wrap. Offset 5 equals the text length and is already too far, as the last character is at
// 4. A first run at 4 comes after the second at 3. Truncating to 10 bytes keeps all five
// characters but loses the closing zero, so no text is found either.
INSTANTIATE_TEST_SUITE_P(
    Blocks, TextImageClipDamage,
    ::testing::Values(DamagedBlock{"RunCountBeyondTheBlock", [](QByteArray& b) { PutUint32(b, 12, 3); }, true},
                      DamagedBlock{"HugeRunCount", [](QByteArray& b) { PutUint32(b, 12, 0xFFFFFFFF); }, true},
                      DamagedBlock{"ParagraphCountBeyondTheBlock", [](QByteArray& b) { PutUint32(b, 216, 3); }, true},
                      DamagedBlock{"RunOffsetBeyondTheText", [](QByteArray& b) { PutUint32(b, 116, 5); }, true},
                      DamagedBlock{"ParagraphOffsetBeyondTheText", [](QByteArray& b) { PutUint32(b, 240, 9); }, true},
                      DamagedBlock{"OffsetsOutOfOrder", [](QByteArray& b) { PutUint32(b, 16, 4); }, true},
                      DamagedBlock{"CutShort", [](QByteArray& b) { b.chop(1); }, true},
                      DamagedBlock{"NoEndToTheText", [](QByteArray& b) { b.truncate(10); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
