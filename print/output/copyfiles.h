#pragma once

#include <QString>

#include <cstdint>

class CPrintTo;

// Where a file name given for several copies takes each copy's number.
constexpr const char* kCopyNumberCode = "#copy#";

// Makes the numbered copies of a page file written once: the file becomes copy 1 (replacing
// a file of that name) and copies 2 to copies are copied from it, replacing what is there.
// The path of copy 1, or empty after recording the failure with the back end.
QString MakeCopyFiles(CPrintTo& backEnd, const QString& path, std::int32_t copies);
