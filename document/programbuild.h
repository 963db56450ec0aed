#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The record of the running program's build, as the build wrote it.
struct ProgramBuild {
    QString ProductName;
    QString ProductVersion;
    QString BuildComputer;
    QString BuildUser;
    QString BuildDate;
    // A build from a work tree with uncommitted changes or from a commit without its release
    // tag; such a build is told by who built it where and when rather than by its version.
    bool PrivateBuild = true;
};

const ProgramBuild& GetProgramBuild();

// 16 bytes that identify the build: the MD5 digest of its record.
std::array<std::uint8_t, 16> GetProgramBuildDigest();
