#include "foundation/errors/sourceplace.h"

namespace foundation {

std::string_view SourceFileName(std::string_view path)
{
    const auto separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string SourcePlace(const char* path, int line)
{
    std::string place(SourceFileName(path ? path : ""));
    place += '(';
    place += std::to_string(line);
    place += ')';
    return place;
}

} // namespace foundation
