#pragma once

#include <QByteArray>

#include <lcms2.h>

#include <functional>

namespace rendertest {

// The profile's bytes; the profile is closed.
QByteArray TakeProfileBytes(cmsHPROFILE profile);

// The engine's sRGB as an ICC version 2 profile, changed by edit before it is written out.
QByteArray SrgbProfileBytes(const std::function<void(cmsHPROFILE)>& edit);

// Puts an ASCII text tag; a null text takes the tag out.
void PutText(cmsHPROFILE profile, cmsTagSignature tag, const char* text);

} // namespace rendertest
