#pragma once

#include <QString>

#include <cstdint>

// A new record key: 8 characters of "23456789ABCDEFGHJKLMNPQRSTUVWXYZ" from the system's
// cryptographic generator. Runs of four or more letters that hold an "A", "E" or "U" get one
// of their letters replaced, so that keys rarely spell words. Not checked for uniqueness.
QString MakeRandomCode();

// A height text in centimetres, truncated: feet and inches ("5'7\"", "5-7", "6' 2", also
// inside a longer text, as in "about 5'10") or else the text's leading number ("170"); 0 for
// a text that is neither, or a height beyond the int32 range.
std::int32_t ParseHeight(const QString& text);
