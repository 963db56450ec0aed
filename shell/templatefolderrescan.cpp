#include "shell/templatefolderrescan.h"

#include "shell/shelllog.h"

#include <utility>

namespace {

TemplateFolderRescan& Installed()
{
    static TemplateFolderRescan rescan = nullptr;
    return rescan;
}

} // namespace

TemplateFolderRescan SetTemplateFolderRescan(TemplateFolderRescan rescan)
{
    return std::exchange(Installed(), rescan);
}

void RescanTemplateFolders()
{
    if (Installed())
        Installed()();
    else
        qCInfo(lcShell) << "the template folders changed; no catalogue is there to read them";
}
