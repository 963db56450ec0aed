#pragma once

#include <algorithm>

// Indexes that map a key to the values entered under it (a vector per key, in the order they
// were entered): takes one value out of its key's run, and the key with its last value.
template <class Runs, class Key, class Value>
void EraseFromRun(Runs& runs, const Key& key, const Value& value)
{
    const auto run = runs.find(key);
    if (run == runs.end())
        return;
    auto& values = run->second;
    if (const auto listed = std::find(values.begin(), values.end(), value); listed != values.end())
        values.erase(listed);
    if (values.empty())
        runs.erase(run);
}
