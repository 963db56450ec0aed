#pragma once

// The template catalogue reads its folders again when the folder list it searches has
// changed. The catalogue installs how; until one is installed there is nothing to read.
using TemplateFolderRescan = void (*)();

// Returns the one installed before; none uninstalls.
TemplateFolderRescan SetTemplateFolderRescan(TemplateFolderRescan rescan);
void RescanTemplateFolders();
