/*
 * Turns a folder's two online masks into short display texts. Both functions pass a table of bits
 * and texts to one helper, so the order of the table sets the order of the parts.
 */
#include "document/details/folderonline.h"

#include <QStringList>

#include <utility>

namespace {

// The text of every bit of the mask that is set, in the order given, one blank apart.
template <std::size_t N>
QString JoinSetBits(std::uint32_t mask, const std::pair<std::uint32_t, const char*> (&parts)[N])
{
    QStringList texts;
    for (const auto& [bit, text] : parts)
        if (mask & bit)
            texts.append(QString::fromLatin1(text));
    return texts.join(u' ');
}

} // namespace

QString FormatFolderExcludeOnline(std::uint32_t mask)
{
    static const std::pair<std::uint32_t, const char*> kParts[] = {
        {kExcludeSubjectFolderList, "-I/Subject"},
        {kExcludeFamilyFolderList, "-I/Family"},
        {kExcludeFolderList, "-I/Folder"},
        {kExcludeFolderImages, "-Images"},
    };
    // All eight low bits must be set for the single word: 0xFF gives "-Everything", while 0x17
    // gives the four parts. A bit without a table entry, such as 0x08, adds no text.
    QString text = (mask & kExcludeEverything) == kExcludeEverything ? QStringLiteral("-Everything")
                                                                     : JoinSetBits(mask, kParts);
    // Tested apart from the low byte: 0x101 gives "-I/Subject *".
    if (mask & kExcludeSubfoldersToo)
        text += QStringLiteral(" *");
    return text;
}

QString FormatFolderPresentOnline(std::uint32_t mask)
{
    static const std::pair<std::uint32_t, const char*> kParts[] = {
        {kPresentSelf, "+Self"},
        {kPresentContents, "+Contents"},
    };
    return JoinSetBits(mask, kParts);
}
