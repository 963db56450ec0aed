#pragma once

#include <QString>
#include <QStringView>

#include <array>

// Texts that several parts of the program compare against or start from, kept in one place
// so that they cannot drift apart.

// The job path of a job in the SQL database starts with it; the job's name and key follow.
inline constexpr QStringView kSqlJobPathPrefix = u"SQL:";

// The filter of the orders-text operation that lets every order through.
inline constexpr QStringView kAllOrdersFilter = u"*";

// The index-line text of the print settings before the stored one is loaded over it.
inline constexpr QStringView kDefaultIndexLineText = u"@f @D @T @n @q @p";

// The attributes of a group-names image source that may hold its face, tried in this order
// and without case; the first one present is the face.
inline constexpr std::array<QStringView, 4> kFaceAttributeKeys = {u"face", u"head", u"id", u"ids"};

// Dictionary keys that the PDF writer writes itself (8-bit, as PDF names are).
inline constexpr char kPdfFilterKey[] = "Filter";
inline constexpr char kPdfLengthKey[] = "Length";
inline constexpr char kPdfTypeKey[] = "Type";
