#include "document/programbuild.h"

#include "document/buildinfo.h"
#include "foundation/archive/md5.h"

namespace {

ProgramBuild MakeProgramBuild()
{
    ProgramBuild build;
    build.ProductName = QString::fromUtf8(buildinfo::kProductName);
    build.ProductVersion = QString::fromUtf8(buildinfo::kProductVersion);
    build.BuildComputer = QString::fromUtf8(buildinfo::kBuildComputer);
    build.BuildUser = QString::fromUtf8(buildinfo::kBuildUser);
    build.BuildDate = QString::fromUtf8(buildinfo::kBuildDate);
    build.PrivateBuild = buildinfo::kPrivateBuild;
    return build;
}

} // namespace

const ProgramBuild& GetProgramBuild()
{
    static const ProgramBuild build = MakeProgramBuild();
    return build;
}

std::array<std::uint8_t, 16> GetProgramBuildDigest()
{
    const ProgramBuild& build = GetProgramBuild();
    // Fields end in a NUL each, so that no two records run together into the same bytes.
    QByteArray record;
    for (const QString* field : {&build.ProductName, &build.ProductVersion, &build.BuildComputer,
                                 &build.BuildUser, &build.BuildDate}) {
        record += field->toUtf8();
        record += '\0';
    }
    record += build.PrivateBuild ? '1' : '0';
    return MD5OfByteArray(record);
}
