/*
 * Checks CTextCipher against its stored form, so that a change of format shows even while Encrypt
 * and Decrypt still agree with each other. An output is a version byte 3, a flags byte and an
 * enciphered block of one random byte, an optional checksum or hash, and the payload. Some tests
 * decipher that block with PlainBlock, which shares no code with the cipher, while others hand
 * damaged or too short input to Decrypt. Where m_lastError is preset to a value, the later
 * comparison tells whether Decrypt wrote it or left it alone.
 */
#include "foundation/text/textcipher.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QString>
#include <QtGlobal>

#include <set>
#include <string>

namespace {

// Eight different byte values, so that a wrong key byte or a wrong byte order changes the result.
// The lowest byte comes first: 0x08 goes with block byte 0, 0x07 with byte 1 and 0x01 with byte 7,
// after which 0x08 is due again.
constexpr std::uint64_t kKey = 0x0102030405060708;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// The plain block of an enciphered output, deciphered here independently of the cipher.
QByteArray PlainBlock(const QByteArray& cipher, std::uint64_t key)
{
    QByteArray plain;
    std::uint8_t previous = 0;
    for (int i = 2; i < cipher.size(); ++i) {
        const auto enciphered = static_cast<std::uint8_t>(cipher[i]);
        // Undoes plain ^ previous output ^ key byte. The two header bytes are not enciphered, so
        // the key position counts from i = 2: at i = 3 the shift is 8 and gives 0x07, at i = 10 it
        // is back to 0.
        plain.append(static_cast<char>(enciphered ^ previous ^ static_cast<std::uint8_t>(key >> (8 * ((i - 2) % 8)))));
        // The chain runs over the enciphered bytes, so the byte read is kept and not the one just
        // deciphered.
        previous = enciphered;
    }
    return plain;
}

QByteArray Repetitive()
{
    return QByteArray("one line of a face template; ").repeated(400);
}

QByteArray Binary()
{
    QByteArray bytes;
    // 131 is odd, so the sequence 7, 138, 13, ... passes through all 256 byte values, zero
    // included, before it repeats.
    for (int i = 0; i < 1000; ++i)
        bytes.append(static_cast<char>((i * 131 + 7) % 256));
    return bytes;
}

struct Input {
    const char* name;
    QByteArray bytes;
};

// Test parameters carry an index into this array. A new entry joins the suite through std::size,
// and its name becomes part of a test name, so it has to be unique and made of letters and digits.
const Input kInputs[] = {
    {"Empty", QByteArray()},
    {"OneByte", QByteArray("x")},
    {"Text", QString::fromUtf8("Grüße aus Köln, Klasse 4b").toUtf8()},
    {"RepetitiveText", Repetitive()},
    {"BinaryBlock", Binary()},
};

// Both numbers serve as cipher settings and as array indexes in ModeName, so they have to stay
// within 0 to 2.
struct Mode {
    int compression;
    int protection;
};

class CipherRoundTrip : public ::testing::TestWithParam<std::tuple<Mode, int>> {};

TEST_P(CipherRoundTrip, GivesBackTheInputAndFlagsWhatItStored)
{
    const auto [mode, inputIndex] = GetParam();
    const QByteArray& input = kInputs[inputIndex].bytes;
    CTextCipher cipher(kKey);
    cipher.m_compression = mode.compression;
    cipher.m_protection = mode.protection;

    const QByteArray enciphered = cipher.Encrypt(input);
    // Even an empty input yields the header and the random byte. Stopping here on a shorter result
    // keeps the indexing below in range.
    ASSERT_GE(enciphered.size(), 3);
    EXPECT_EQ(enciphered[0], 3);
    const int flags = static_cast<std::uint8_t>(enciphered[1]);
    // Automatic compression applies only if the result is strictly smaller. The empty input stays
    // as it is, because qCompress makes 4 bytes of it and 4 < 0 is false.
    const bool compressed = mode.compression == CTextCipher::CompressionAlways
        || (mode.compression == CTextCipher::CompressionAuto && qCompress(input, 9).size() < input.size());
    EXPECT_EQ(flags & 1, compressed ? 1 : 0);
    EXPECT_EQ(flags & 2, mode.protection == CTextCipher::ProtectionChecksum ? 2 : 0);
    EXPECT_EQ(flags & 4, mode.protection == CTextCipher::ProtectionHash ? 4 : 0);
    EXPECT_EQ(flags & ~7, 0);
    const int integritySize = mode.protection == CTextCipher::ProtectionChecksum ? 2
        : mode.protection == CTextCipher::ProtectionHash                       ? 20
                                                                               : 0;
    const int payloadSize = compressed ? qCompress(input, 9).size() : input.size();
    // The empty input, compressed and with a checksum, takes 2 + 1 + 2 + 4 = 9 bytes.
    EXPECT_EQ(enciphered.size(), 2 + 1 + integritySize + payloadSize);

    // The reader shares only the key with the writer, so it has to learn compression and
    // protection from the flags byte.
    CTextCipher reader(kKey);
    reader.m_lastError = CTextCipher::ErrorIntegrityFailed;
    EXPECT_EQ(reader.Decrypt(enciphered), input);
    EXPECT_EQ(reader.m_lastError, CTextCipher::ErrorNoError);
}

std::string ModeName(const Mode& mode)
{
    static const char* const compressions[] = {"Auto", "Always", "Never"};
    static const char* const protections[] = {"Unprotected", "Checksum", "Hash"};
    return std::string(compressions[mode.compression]) + "Compression" + protections[mode.protection];
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CipherRoundTrip,
    ::testing::Combine(::testing::Values(Mode{0, 0}, Mode{0, 1}, Mode{0, 2}, Mode{1, 0}, Mode{1, 1}, Mode{1, 2},
                                         Mode{2, 0}, Mode{2, 1}, Mode{2, 2}),
                       ::testing::Range(0, static_cast<int>(std::size(kInputs)))),
    [](const auto& info) {
        return ModeName(std::get<0>(info.param)) + "_" + kInputs[std::get<1>(info.param)].name;
    });

// The random first byte makes the output unpredictable, so only the relation between neighbouring
// bytes is checked.
TEST(TextCipher, ChainsEachByteThroughTheKeyAndThePreviousOutputByte)
{
    CTextCipher cipher(kKey);
    cipher.m_compression = CTextCipher::CompressionNever;
    cipher.m_protection = CTextCipher::ProtectionNone;
    const QByteArray enciphered = cipher.Encrypt("AB");

    ASSERT_EQ(enciphered.size(), 5);
    EXPECT_EQ(enciphered[1], 0);
    const auto c = [&](int i) { return static_cast<std::uint8_t>(enciphered[2 + i]); };
    EXPECT_EQ(c(1) ^ c(0) ^ 0x07, 'A');
    EXPECT_EQ(c(2) ^ c(1) ^ 0x06, 'B');
}

// Protection is left at its default, which therefore has to be the checksum. mid(1) drops the
// random byte.
TEST(TextCipher, StoresTheChecksumBigEndianBeforeThePayload)
{
    CTextCipher cipher(kKey);
    cipher.m_compression = CTextCipher::CompressionNever;
    const QByteArray plain = PlainBlock(cipher.Encrypt("123456789"), kKey);

    EXPECT_EQ(plain.mid(1), Bytes({0x90, 0x6E}) + "123456789");
}

// The hash covers the payload as stored, after compression, and not the original input.
TEST(TextCipher, StoresTheSha1OfTheCompressedPayload)
{
    CTextCipher cipher(kKey);
    cipher.m_compression = CTextCipher::CompressionAlways;
    cipher.m_protection = CTextCipher::ProtectionHash;
    const QByteArray plain = PlainBlock(cipher.Encrypt(QByteArray()), kKey);

    // An empty input compresses to its length alone, four zero bytes.
    const QByteArray payload(4, '\0');
    EXPECT_EQ(plain.mid(1), QCryptographicHash::hash(payload, QCryptographicHash::Sha1) + payload);
}

// 0x906E is the well-known check value of this CRC for the digits 1 to 9. For empty data the
// initial value and the final inversion cancel out to 0.
TEST(TextCipher, ChecksumIsCrc16X25)
{
    EXPECT_EQ(Crc16X25("123456789"), 0x906E);
    EXPECT_EQ(Crc16X25(QByteArray()), 0x0000);
}

// The random byte chains into all later bytes of the block. Two outputs may still coincide, as it
// has only 256 values, so the test asks for no more than two different ones among 16.
TEST(TextCipher, EncryptionsOfOneInputDifferInGeneral)
{
    CTextCipher cipher(kKey);
    std::set<QByteArray> outputs;
    for (int i = 0; i < 16; ++i)
        outputs.insert(cipher.Encrypt("the same text"));
    EXPECT_GT(outputs.size(), 1u);
}

class CipherDamage : public ::testing::TestWithParam<int> {};

// A flipped byte changes its own plain byte and the next one. That is why damage to the random
// byte at index 2 is noticed too: it carries over into the first byte of the checksum or hash. The
// version and flags bytes lie outside the check, so the loop starts after them.
TEST_P(CipherDamage, AnyFlippedByteOfTheBlockFailsTheCheck)
{
    CTextCipher cipher(kKey);
    cipher.m_protection = GetParam();
    const QByteArray enciphered = cipher.Encrypt("Miller, Anna; class 4b; key 7Q2X9KD4");
    for (int at = 2; at < enciphered.size(); ++at) {
        QByteArray damaged = enciphered;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        cipher.m_lastError = CTextCipher::ErrorNoError;
        EXPECT_TRUE(cipher.Decrypt(damaged).isEmpty()) << "byte " << at;
        EXPECT_EQ(cipher.m_lastError, CTextCipher::ErrorIntegrityFailed) << "byte " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Protections, CipherDamage,
                         ::testing::Values(CTextCipher::ProtectionChecksum, CTextCipher::ProtectionHash),
                         [](const auto& info) { return info.param == 1 ? "Checksum" : "Hash"; });

// Without checksum or hash the failed expansion is the only sign of damage, and it is reported
// with the same error code.
TEST(TextCipher, ACompressedPayloadThatDoesNotExpandFails)
{
    CTextCipher cipher(kKey);
    cipher.m_compression = CTextCipher::CompressionAlways;
    cipher.m_protection = CTextCipher::ProtectionNone;
    QByteArray enciphered = cipher.Encrypt(Repetitive());
    // The last byte belongs to the zlib stream's own checksum and chains into nothing else.
    enciphered[enciphered.size() - 1] = static_cast<char>(enciphered[enciphered.size() - 1] ^ 0x01);

    EXPECT_TRUE(cipher.Decrypt(enciphered).isEmpty());
    EXPECT_EQ(cipher.m_lastError, CTextCipher::ErrorIntegrityFailed);
}

// Two bytes are a header without the random byte. Decrypt returns before it touches m_lastError,
// so a caller can't read the outcome of such a call from it.
TEST(TextCipher, TooShortInputGivesNothingAndKeepsTheLastError)
{
    CTextCipher cipher(kKey);
    cipher.m_lastError = CTextCipher::ErrorUnknownVersion;
    EXPECT_TRUE(cipher.Decrypt(Bytes({3, 0})).isEmpty());
    EXPECT_EQ(cipher.m_lastError, CTextCipher::ErrorUnknownVersion);
}

// One byte more than the too short case: with flags 0 there is no integrity value to check, and
// the payload is empty. Only m_lastError tells this empty result from a failure.
TEST(TextCipher, ABlockOfOnlyTheRandomByteIsAnEmptySuccess)
{
    CTextCipher cipher(kKey);
    cipher.m_lastError = CTextCipher::ErrorIntegrityFailed;
    EXPECT_TRUE(cipher.Decrypt(Bytes({3, 0, 0x5A})).isEmpty());
    EXPECT_EQ(cipher.m_lastError, CTextCipher::ErrorNoError);
}

// Global because Qt's message handler is a plain function pointer and can't carry state of its
// own.
QString g_lastWarning;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_lastWarning = message;
}

TEST(TextCipher, AnotherVersionIsRefusedWithAWarning)
{
    g_lastWarning.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    CTextCipher cipher(kKey);
    const QByteArray result = cipher.Decrypt(Bytes({2, 0, 1, 2, 3}));
    // The handler applies to the whole process, so the previous one returns before the
    // expectations run.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(cipher.m_lastError, CTextCipher::ErrorUnknownVersion);
    EXPECT_EQ(g_lastWarning, QStringLiteral("Invalid version or not a cyphertext."));
}

// The keys differ in their second lowest byte, so block bytes 1 and 9 decipher wrongly. Byte 1 is
// the first byte of the default checksum.
TEST(TextCipher, AnotherKeyDoesNotDecipher)
{
    CTextCipher writer(kKey);
    CTextCipher reader(kKey ^ 0x0100);
    EXPECT_TRUE(reader.Decrypt(writer.Encrypt("face template")).isEmpty());
    EXPECT_EQ(reader.m_lastError, CTextCipher::ErrorIntegrityFailed);
}

} // namespace
