/*
 * Turns what the server says about a column and the text of its value into a typed Value.
 * DescribeColumn condenses the library's field descriptor into a ColumnInfo, and ValueFromText
 * picks a reader for the text by the column's type. Integers, decimals, dates and strings have
 * readers of their own here, while floating-point text goes through the locale-tolerant parser.
 * The functions keep no state between calls, and their results depend only on the arguments.
 */
#include "document/sql/mysqlcolumns_p.h"

#include "document/sql/sqlnumbers_p.h"
#include "document/sql/sqlvalue_p.h"
#include "foundation/text/leadinginteger.h"
#include "oleauto/decimal.h"

#include <QLocale>
#include <QString>

#include <array>

namespace sql::mysqldetail {

namespace {

// Reads the numbers of a date or time text one after another: each is the leading run
// of digits (0 when there is none); one character after it and anything up to the next
// digit are skipped. "2019-05-03 10:20:30" gives 2019, 5, 3, 10, 20, 30.
template <std::size_t Count>
std::array<int, Count> DateNumbers(std::string_view text)
{
    // Numbers the text does not supply stay 0, so "2019-05-03" read with a Count of 6 gives 2019,
    // 5, 3, 0, 0, 0, which is midnight of that day. Digits left after the last number are ignored.
    std::array<int, Count> numbers{};
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    for (int& number : numbers) {
        while (isDigit(i)) {
            number = number * 10 + (text[i] - '0');
            ++i;
        }
        if (i < text.size())
            ++i;
        while (i < text.size() && !isDigit(i))
            ++i;
    }
    return numbers;
}

// The Value type is chosen so that the column's whole range fits. A TINY becomes an Int16 whatever
// its sign flag, since that holds both -128 and 255. INT24 and YEAR take the default branch: even
// an unsigned INT24, at most 16777215, fits an Int32.
Value IntegerValue(const ColumnInfo& column, std::string_view text)
{
    switch (column.type) {
    case MYSQL_TYPE_TINY: return Value::FromInt16(static_cast<std::int16_t>(LeadingInt32(text)));
    case MYSQL_TYPE_SHORT:
        return column.isUnsigned ? ValueAccess::MakeUInt16(static_cast<std::uint16_t>(LeadingUInt64(text)))
                                 : Value::FromInt16(static_cast<std::int16_t>(LeadingInt32(text)));
    case MYSQL_TYPE_LONG:
        // An unsigned LONG reaches 4294967295, beyond Int32, so it is read through 64 bits and
        // then narrowed.
        return column.isUnsigned ? Value::FromUInt32(static_cast<std::uint32_t>(LeadingUInt64(text)))
                                 : Value::FromInt32(LeadingInt32(text));
    case MYSQL_TYPE_LONGLONG:
        return column.isUnsigned ? Value::FromUInt64(LeadingUInt64(text))
                                 : Value::FromInt64(LeadingInt64(text));
    default: return Value::FromInt32(LeadingInt32(text));
    }
}

} // namespace

// The library computes max_length from the rows of a stored result; it is not the declared width
// of the column.
ColumnInfo DescribeColumn(const MYSQL_FIELD& field)
{
    ColumnInfo column;
    column.type = field.type;
    column.isUnsigned = (field.flags & UNSIGNED_FLAG) != 0;
    column.charsetNumber = field.charsetnr;
    column.maxLength = field.max_length;
    return column;
}

// Types outside this list and outside the cases of ValueFromText, such as BIT, JSON and GEOMETRY,
// are reported as not readable.
bool IsStringOrBlobType(enum_field_types type)
{
    return type == MYSQL_TYPE_VAR_STRING || type == MYSQL_TYPE_STRING || type == MYSQL_TYPE_TINY_BLOB
        || type == MYSQL_TYPE_MEDIUM_BLOB || type == MYSQL_TYPE_LONG_BLOB || type == MYSQL_TYPE_BLOB;
}

Value DecimalFromText(std::string_view text)
{
    // Read exactly: a detour through a double would lose digits beyond the fifteenth.
    const QString digits = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
    DECIMAL decimal{};
    // Text that cannot be held as a DECIMAL gives Null, which ValueFromText passes on as false.
    if (FAILED(VarDecFromStr(reinterpret_cast<const OLECHAR*>(digits.utf16()), QLocale::c(), &decimal)))
        return Value();
    return Value::FromDecimal(decimal);
}

// The character set decides, not the type, because the server reports TEXT and BLOB columns alike
// as MYSQL_TYPE_BLOB. The bytes are copied by length, so embedded zeros survive and the result
// outlives the row buffer.
Value StringValue(const ColumnInfo& column, const char* data, unsigned long length)
{
    if (column.charsetNumber == kBinaryCharset)
        return Value::FromBlob(QByteArray(data, static_cast<int>(length)));
    return ValueAccess::MakeText(CodePage::Utf8, std::string(data, length));
}

bool ValueFromText(const ColumnInfo& column, const char* data, unsigned long length, Value* output)
{
    *output = Value();
    // The library hands over SQL NULL as a null pointer; an empty string is a valid pointer with
    // length 0 and goes on to its reader.
    if (!data)
        return false;
    const std::string_view text(data, length);
    switch (column.type) {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: *output = DecimalFromText(text); break;
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR: *output = IntegerValue(column, text); break;
    case MYSQL_TYPE_FLOAT:
        *output = Value::FromFloat(static_cast<float>(
            detail::ParseLocaleTolerantDouble(QString::fromLatin1(data, static_cast<int>(length)))));
        break;
    case MYSQL_TYPE_DOUBLE:
        *output = Value::FromDouble(detail::ParseLocaleTolerantDouble(QString::fromLatin1(data, static_cast<int>(length))));
        break;
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_DATETIME: {
        // The fields are labelled UTC so that they stay exactly as the server wrote them, with no
        // local daylight-saving gap to shift them.
        const auto n = DateNumbers<6>(text);
        *output = Value::FromDateTime(QDateTime(QDate(n[0], n[1], n[2]), QTime(n[3], n[4], n[5]), Qt::UTC));
        break;
    }
    case MYSQL_TYPE_DATE: {
        const auto n = DateNumbers<3>(text);
        *output = Value::FromDate(QDate(n[0], n[1], n[2]));
        break;
    }
    case MYSQL_TYPE_TIME: {
        const auto n = DateNumbers<3>(text);
        *output = Value::FromTime(QTime(n[0], n[1], n[2]));
        break;
    }
    default:
        if (!IsStringOrBlobType(column.type))
            return false;
        *output = StringValue(column, data, length);
        break;
    }
    // False therefore also covers a supported type whose text gave no value, not just SQL NULL.
    return !output->IsNull();
}

} // namespace sql::mysqldetail
