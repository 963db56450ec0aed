/*
 * Checks that printer settings survive WriteDevMode and ReadDevMode unchanged, and that
 * ReadDevMode refuses blocks with a wrong version, a wrong length or a foreign layout. A second
 * part runs IsOwnPrinterDriver against a scripted channel, which checks the request it gets and
 * shapes the answer. Both parts are driven by tables: a row's name becomes part of the test's
 * name, so it must be unique and hold only letters, digits or underscores.
 */
#include "printing/devmode.h"
#include "printing/driverchannel.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace printing;

DevMode Letter()
{
    DevMode devMode;
    devMode.fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_FORMNAME;
    devMode.orientation = DMORIENT_LANDSCAPE;
    devMode.paperSize = 1;
    devMode.paperLength = 2794;
    devMode.paperWidth = 2159;
    devMode.copies = 3;
    devMode.formName = QStringLiteral("Letter");
    devMode.driverExtra = QByteArrayLiteral("media=Letter\nsides=one-sided\n");
    return devMode;
}

TEST(DevMode, TheStoredBlockStartsWithItsVersionAndReadsBackWhole)
{
    const QByteArray stored = WriteDevMode(Letter());
    ASSERT_GE(stored.size(), 8);
    // The block is little-endian and packed: the version takes bytes 0 and 1, and the mask of set
    // fields starts at byte 2, which is not aligned for a 32-bit read through a pointer.
    EXPECT_EQ(qFromLittleEndian<quint16>(stored.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<quint32>(stored.constData() + 2), Letter().fields);
    EXPECT_TRUE(stored.endsWith(Letter().driverExtra));
    EXPECT_EQ(ReadDevMode(stored), Letter());
    EXPECT_EQ(ReadDevMode(WriteDevMode(DevMode())), DevMode());
}

// What a Windows printer driver stores: the device name in UTF-16 first.
QByteArray WindowsDevMode()
{
    // Read as this program's block, the first two bytes are 'S' and 0, so the version comes out as
    // 0x0053 = 83 instead of 1.
    QByteArray bytes(220, '\0');
    const QString device = QStringLiteral("Studio printer");
    std::copy_n(reinterpret_cast<const char*>(device.utf16()), device.size() * 2, bytes.begin());
    bytes[64] = 0x01; // dmSpecVersion
    bytes[65] = 0x04;
    bytes[68] = char(220);
    return bytes;
}

struct RefusedCase {
    const char* name;
    QByteArray bytes;
};

class RefusedBlocks : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedBlocks, GiveNoSettings)
{
    EXPECT_FALSE(ReadDevMode(GetParam().bytes));
}

QByteArray WithExtraLength(quint32 length)
{
    // Empty settings carry no driver data, so the last four bytes are the length of that data and
    // can be overwritten in place.
    QByteArray stored = WriteDevMode(DevMode());
    qToLittleEndian(length, stored.data() + stored.size() - 4);
    return stored;
}

// Each block breaks one rule. OtherVersion keeps a valid body behind version 2; Truncated and
// TrailingBytes are one byte short and one byte over; 0xFFFFFFF0 is a length that would turn
// negative or wrap in 32-bit arithmetic; NameBeyondTheBlock keeps the 18 bytes before the name's
// length and then claims 65535 with nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    DevMode, RefusedBlocks,
    ::testing::Values(RefusedCase{"Empty", QByteArray()}, RefusedCase{"Windows", WindowsDevMode()},
                      RefusedCase{"OtherVersion", QByteArray("\x02\x00", 2) + WriteDevMode(DevMode()).mid(2)},
                      RefusedCase{"Truncated", WriteDevMode(Letter()).chopped(1)},
                      RefusedCase{"TrailingBytes", WriteDevMode(Letter()) + QByteArray(1, 'x')},
                      RefusedCase{"ExtraBeyondTheBlock", WithExtraLength(0xFFFFFFF0u)},
                      RefusedCase{"NameBeyondTheBlock", WriteDevMode(DevMode()).left(18) + QByteArray("\xFF\xFF", 2)}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A driver that answers the escape as it is told to.
class FakeChannel final : public DriverChannel {
public:
    enum class Answer { Reversed, Unchanged, Failed, Unknown, Short };
    explicit FakeChannel(Answer answer)
        : m_answer(answer)
    {
    }

    int Escape(std::int32_t escape, const QByteArray& input, int outputSize, QByteArray* output) override
    {
        // The request is four zero bytes followed by a 16-byte tag, 20 in all, and the room
        // offered for the answer is the tag's 16 bytes.
        EXPECT_EQ(escape, kOwnDriverEscape);
        EXPECT_EQ(input.size(), 20);
        EXPECT_EQ(input.left(4), QByteArray(4, '\0'));
        EXPECT_EQ(outputSize, 16);
        QByteArray tag = input.mid(4);
        if (m_answer == Answer::Reversed || m_answer == Answer::Short)
            std::reverse(tag.begin(), tag.end());
        *output = m_answer == Answer::Short ? tag.left(15) : tag;
        // A positive result means the escape was answered, so Unchanged and Short also return 1
        // and have to be turned down by what they put in the output.
        return m_answer == Answer::Failed ? -1 : m_answer == Answer::Unknown ? 0 : 1;
    }

private:
    Answer m_answer;
};

struct ChannelCase {
    const char* name;
    FakeChannel::Answer answer;
    bool own;
};

class Handshake : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(Handshake, OnlyTheReversedTagMeansTheProgramsDriver)
{
    FakeChannel channel(GetParam().answer);
    EXPECT_EQ(IsOwnPrinterDriver(channel), GetParam().own);
}

INSTANTIATE_TEST_SUITE_P(DriverChannel, Handshake,
                         ::testing::Values(ChannelCase{"Reversed", FakeChannel::Answer::Reversed, true},
                                           ChannelCase{"Unchanged", FakeChannel::Answer::Unchanged, false},
                                           ChannelCase{"Failed", FakeChannel::Answer::Failed, false},
                                           ChannelCase{"NotKnown", FakeChannel::Answer::Unknown, false},
                                           ChannelCase{"Short", FakeChannel::Answer::Short, false}),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) { return info.param.name; });

} // namespace
