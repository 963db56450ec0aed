#pragma once

#include <ostream>

// Lets GoogleTest show a table case by its name, in the test names CTest lists and in
// failure messages. In the unnamed namespace, where the test files keep their cases.
namespace {

template <typename Case>
    requires requires(const Case& c) { *static_cast<std::ostream*>(nullptr) << c.name; }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace
