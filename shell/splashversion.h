#pragma once

#include <QString>

#include <functional>

// The values of the program's version block that the splash window shows.
struct SplashVersion {
    // False when the block could not be read; the title then takes the private-build form.
    bool Readable = false;
    // The block's file flags mark the build as private (not a release).
    bool PrivateBuild = false;
    QString ProductName;
    QString ProductVersion;
    QString LegalCopyright;
    // The block's "PrivateBuild" text, shown when the computer or the user is not known.
    QString PrivateBuildText;
    QString BuildComputer;
    QString BuildUser;
    QString BuildDate;
};

// The splash window's bold line: the product and its version for a release; for any other
// build who built it where ("\\computer\user", else the private-build text) and when.
QString SplashTitleLine(const SplashVersion& version);

// How the splash window learns the version: the program reads its own version block, which
// lives above this level, and installs the reader at start-up. Without one the version is
// not readable.
using SplashVersionSource = std::function<SplashVersion()>;
void SetSplashVersionSource(SplashVersionSource source);
SplashVersion GetSplashVersion();
