#include "document/documentruntime.h"

#include "document/documentruntime_p.h"
#include "foundation/text/leadinginteger.h"
#include "foundation/files/randomnumbers.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr char16_t kCodeAlphabet[] = u"23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kCodeLength = 8;

bool IsRunVowel(QChar c)
{
    return c == u'A' || c == u'E' || c == u'U';
}

} // namespace

QString MakeRandomCodeFrom(const std::array<std::uint8_t, 16>& bytes,
                           const std::function<int(int n, bool oneBased)>& randomNumber)
{
    QString code(kCodeLength, QChar());
    for (int i = 0; i < kCodeLength; ++i) {
        std::uint16_t value = 0;
        std::memcpy(&value, bytes.data() + 2 * i, sizeof value);
        code[i] = QChar(kCodeAlphabet[value & 0x1F]);
    }
    // A run is a sequence of letters; a digit ends it. A run of four or more that holds one
    // of the vowels loses one of its letters to a character of "3456789A", and the scan
    // goes on after the replaced character with a new run.
    int runLength = 0;
    int consonants = 0;
    for (int i = 0; i < kCodeLength; ++i) {
        const QChar c = code.at(i);
        if (c < u'A') {
            runLength = 0;
            consonants = 0;
            continue;
        }
        ++runLength;
        if (!IsRunVowel(c))
            ++consonants;
        if (runLength >= 4 && consonants != runLength) {
            const int back = randomNumber(runLength - 1, false);
            code[i - back] = QChar(kCodeAlphabet[randomNumber(8, true)]);
            i -= back;
            runLength = 0;
            consonants = 0;
        }
    }
    return code;
}

QString MakeRandomCode()
{
    std::array<std::uint8_t, 16> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    return MakeRandomCodeFrom(bytes, [](int n, bool oneBased) { return RandomNumber(n, oneBased); });
}

std::int32_t ParseHeight(const QString& text)
{
    static const QRegularExpression feetAndInches(QStringLiteral("[ ]?([0-9]+)['-]+([ ]?[0-9]+)?[\"]?"));
    const QRegularExpressionMatch match = feetAndInches.match(text);
    if (!match.hasMatch())
        return LeadingInt32(text);
    const double feet = match.captured(1).toDouble();
    const double inches = match.captured(2).trimmed().toDouble();
    const double centimetres = std::trunc((feet * 12 + inches) * 2.54);
    if (centimetres > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(centimetres);
}
