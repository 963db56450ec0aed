/*
 * Composes the message and code that each archive failure carries into the standard stream
 * exception. An HRESULT becomes system text before the source place is added, while a bare message
 * skips both steps. BadSchema and EndOfFile pass fixed words through these constructors, so a
 * handler for Archive::Exception or std::ios_base::failure catches them too.
 */
#include "foundation/archive/archive.h"

#include "foundation/errors/sourceplace.h"
#include "win/systemmessage.h"

#include <system_error>

namespace {

constexpr std::size_t kMaxSystemText = 512;

std::string SystemText(HRESULT hr)
{
    std::string text;
    // The short-circuit keeps interface-specific codes from the system lookup, since their meaning
    // depends on the interface.
    if (IsInterfaceSpecificCode(hr) || !FormatSystemMessageA(hr, text))
        return "Unknown error";
    // Without min, resize would pad a 40-character text with zeros to 512.
    text.resize(std::min(text.size(), kMaxSystemText));
    return text;
}

std::string PlacedMessage(const std::string& what, const char* sourceFile, int line)
{
    return "Archive Exception [" + what + "]\n" + foundation::SourcePlace(sourceFile, line);
}

} // namespace

Archive::Exception::Exception(HRESULT hr, const char* sourceFile, int line)
    : std::ios_base::failure(PlacedMessage(SystemText(hr), sourceFile, line),
                             std::make_error_code(std::io_errc::stream))
    , m_hr(hr)
{
}

Archive::Exception::Exception(const char* message, const char* sourceFile, int line)
    : std::ios_base::failure(PlacedMessage(message, sourceFile, line),
                             std::make_error_code(std::io_errc::stream))
    , m_hr(E_FAIL)
{
}

Archive::Exception::Exception(const char* message)
    : std::ios_base::failure(message, std::make_error_code(std::io_errc::stream))
    , m_hr(E_FAIL)
{
}

Archive::BadSchema::BadSchema(const char* sourceFile, int line)
    : Exception("Bad schema", sourceFile, line)
{
}

Archive::EndOfFile::EndOfFile()
    : Exception("End of file")
{
}

Archive::EndOfFile::EndOfFile(const char* sourceFile, int line)
    : Exception("End of file", sourceFile, line)
{
}
