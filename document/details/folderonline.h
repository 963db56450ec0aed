#pragma once

#include <QString>

#include <cstdint>

// The parts of online ordering a folder can be kept out of (its exclude-online mask) and the
// present switches (its present-online mask).
enum FolderExcludeOnlineBits : std::uint32_t {
    kExcludeEverything = 0xFF,      // the whole low byte
    kExcludeSubjectFolderList = 0x01,
    kExcludeFamilyFolderList = 0x02,
    kExcludeFolderList = 0x04,
    kExcludeFolderImages = 0x10,
    kExcludeSubfoldersToo = 0x100,
};

enum FolderPresentOnlineBits : std::uint32_t {
    kPresentSelf = 0x01,
    kPresentContents = 0x02,
};

// The short form the folder lists show: "-Everything" for a full low byte, else the parts
// set, one blank apart ("-I/Subject -I/Family -I/Folder -Images"); " *" after either when the
// subfolders are excluded as well.
QString FormatFolderExcludeOnline(std::uint32_t mask);
// "+Self", "+Contents", both one blank apart, or the empty text.
QString FormatFolderPresentOnline(std::uint32_t mask);
