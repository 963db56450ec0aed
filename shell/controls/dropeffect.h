#pragma once

#include <cstdint>

// What a drop does with the data, as drop targets answer it while something is dragged over
// them and as the drop is carried out. A target that scrolls under the pointer adds the
// scroll flag to its answer.
using DROPEFFECT = std::uint32_t;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// The key state of a drag holds the MK_ flags of mousekeyflags.h and, besides, the Alt key.
constexpr unsigned MK_ALT = 0x0020;
