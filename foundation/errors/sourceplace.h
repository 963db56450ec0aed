#pragma once

#include <string>
#include <string_view>

namespace foundation {

// The name of a source file as failure messages show it: the part after the last path
// separator, "\" as on the machines that built stored paths or "/" as here; the whole path
// when it has neither.
std::string_view SourceFileName(std::string_view path);

// "name(line)": where a failure was raised.
std::string SourcePlace(const char* path, int line);

} // namespace foundation
