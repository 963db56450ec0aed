#include "foundation/files/imagepaths.h"

#include <array>

namespace {

using PathTable = std::array<std::array<QStringList, 2>, 4>;

PathTable& Table()
{
    static PathTable table;
    return table;
}

bool IsEntry(int entry)
{
    return entry == kApplicationPaths || entry == kSqlJobPaths;
}

} // namespace

QStringList GetImagePaths(ImagePathKind kind, int entry)
{
    return IsEntry(entry) ? Table()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(entry)] : QStringList();
}

void SetImagePaths(ImagePathKind kind, int entry, const QStringList& folders)
{
    if (IsEntry(entry))
        Table()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(entry)] = folders;
}
