#include "foundation/archive/objectid.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/objectidmap.h"

#include <QHash>

#include <absl/hash/hash.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

namespace {

constexpr std::uint16_t kSchema = 0x0100;
constexpr int kMaxNumericLength = 10;

bool IsCSpace(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

// Whether the id is an SQL row number, read as the C library reads an unsigned 32-bit long
// in base 10 from the whole text: leading white space, one optional sign ("-" negates modulo
// 2^32), at least one digit, nothing after, no overflow. Works on the text in place: the
// ordering runs on every lookup of every id map and must not allocate.
bool NumericValue(const QString& id, std::uint32_t& value)
{
    const int length = id.size();
    if (length == 0 || length > kMaxNumericLength)
        return false;
    const QChar* unit = id.constData();
    const QChar* const end = unit + length;
    while (unit != end && IsCSpace(unit->unicode()))
        ++unit;
    bool negative = false;
    if (unit != end && (*unit == u'+' || *unit == u'-')) {
        negative = *unit == u'-';
        ++unit;
    }
    if (unit == end)
        return false;
    std::uint64_t number = 0;
    for (; unit != end; ++unit) {
        const char16_t digit = unit->unicode();
        if (digit < u'0' || digit > u'9')
            return false;
        number = number * 10 + (digit - u'0');
    }
    if (number > std::numeric_limits<std::uint32_t>::max())
        return false;
    value = static_cast<std::uint32_t>(negative ? 0 - number : number);
    return true;
}

// QString's own order (UTF-16 units, then length) without the call into Qt. Map look-ups
// compare equal ids and ids with a shared start as often as different ones, so equal runs
// are passed over four units at a time before the units that differ are weighed.
bool LessUnits(const QString& left, const QString& right) noexcept
{
    const qsizetype shorter = std::min(left.size(), right.size());
    const QChar* const a = left.constData();
    const QChar* const b = right.constData();
    constexpr qsizetype kStep = sizeof(std::uint64_t) / sizeof(QChar);
    qsizetype at = 0;
    for (; at + kStep <= shorter; at += kStep) {
        std::uint64_t blockA = 0;
        std::uint64_t blockB = 0;
        std::memcpy(&blockA, a + at, sizeof blockA);
        std::memcpy(&blockB, b + at, sizeof blockB);
        if (blockA != blockB)
            break;
    }
    for (; at < shorter; ++at) {
        if (a[at] != b[at])
            return a[at].unicode() < b[at].unicode();
    }
    return left.size() < right.size();
}

} // namespace

void CObjectID::Read(Archive& archive, CObjectID& id)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
    archive.ReadString(static_cast<QString&>(id));
}

void CObjectID::Write(Archive& archive, const CObjectID& id)
{
    archive.WriteWord(kSchema);
    archive.WriteString(static_cast<const QString&>(id));
}

bool operator<(const CObjectID& left, const CObjectID& right) noexcept
{
    // Too long for a row number on both sides, as the job file's ids are: plain text order.
    if (left.size() > kMaxNumericLength && right.size() > kMaxNumericLength)
        return LessUnits(left, right);
    std::uint32_t leftValue = 0;
    std::uint32_t rightValue = 0;
    const bool leftNumeric = NumericValue(left, leftValue);
    const bool rightNumeric = NumericValue(right, rightValue);
    if (leftNumeric && rightNumeric)
        return leftValue < rightValue;
    if (leftNumeric != rightNumeric)
        return leftNumeric;
    return LessUnits(left, right);
}

std::size_t CObjectIDHash::operator()(const CObjectID& id) const
{
    std::uint32_t value = 0;
    // A row number hashes by its value, which its equivalent spellings share; the value
    // space is kept apart from the texts' by hashing it as a number, not as a text.
    if (id.size() <= kMaxNumericLength && NumericValue(id, value))
        return qHash(value);
    return qHash(static_cast<const QString&>(id));
}

std::size_t CObjectIDSpreadHash::operator()(const CObjectID& id) const
{
    std::uint32_t value = 0;
    if (id.size() <= kMaxNumericLength && NumericValue(id, value))
        return absl::HashOf(value);
    return absl::HashOf(std::string_view(reinterpret_cast<const char*>(id.constData()),
                                         static_cast<std::size_t>(id.size()) * sizeof(QChar)));
}

bool CObjectIDEquivalent::operator()(const CObjectID& left, const CObjectID& right) const noexcept
{
    if (left.size() > kMaxNumericLength || right.size() > kMaxNumericLength)
        return static_cast<const QString&>(left) == static_cast<const QString&>(right);
    return !(left < right) && !(right < left);
}

std::string GuidToBase64Text(std::span<const std::uint8_t, 16> bytes)
{
    QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<int>(bytes.size()))
                          .toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
    text.replace('/', '-');
    return text.toStdString();
}

std::string GuidToBase64Text(const GUID& guid)
{
    // The GUID's memory order: the three fields little-endian, then the eight bytes.
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = static_cast<std::uint8_t>(guid.Data2 >> (8 * i));
        bytes[6 + i] = static_cast<std::uint8_t>(guid.Data3 >> (8 * i));
    }
    std::copy(std::begin(guid.Data4), std::end(guid.Data4), bytes.begin() + 8);
    return GuidToBase64Text(bytes);
}
