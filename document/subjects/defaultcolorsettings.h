#pragma once

#include <cstdint>
#include <functional>

class CTheDocumentImpl;

// How one back end gives a set the program's default colour setting, and what it does with
// a set that cannot even be switched off in storage (it may keep it off in memory).
struct DefaultColorSteps {
    std::function<void(std::int32_t imageSet)> give;
    std::function<void(std::int32_t imageSet)> keepOffUnstored;
};

// A new job takes the default in both image sets; an opened one, while colour management is
// on, in each set that has none, and the user is told so. When that fails the sets still
// without a setting go without colour management and the user is warned; nothing is thrown.
void ApplyDefaultColorSettings(CTheDocumentImpl& job, bool newJob, const DefaultColorSteps& steps);
