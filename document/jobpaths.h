#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The start of every path that names an SQL job; the job's name and key follow.
inline constexpr QStringView kSqlJobPathPrefix = u"SQL:";

// The prefix alone tells the kinds apart: no file path starts with it. It is compared as
// written, since paths the program stored always carry it so.
bool IsSqlJobPath(const QString& path);
bool IsJobFilePath(const QString& path);

// Open flags of CTheDocument::OpenJob (their effects are the back ends'). A job the user
// opens becomes the source of the design templates; the job named on the command line is
// opened with the flags the start-up gives it.
constexpr std::int32_t kOpenTemplatesFromJob = 8;
constexpr std::int32_t kOpenFromCommandLine = 9;
