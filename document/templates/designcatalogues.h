#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CDesigns;

// The catalogues of all back ends together: making one, watching their folders, and reading
// them again when the folders or the application's folder list change. User-interface thread
// only, except where said.

// A new catalogue without a source; once watching has started it has its watcher at once.
std::unique_ptr<CDesigns> CreateDesigns();

// From start-up to exit: every catalogue gets a watcher (and reads its folders only with
// one). Stopping ends the watchers and empties the catalogues' group templates. Without
// monitoring (the user's "MonitorTemplatePaths") no watcher follows the folders: only a new
// source or a changed folder list reads them again.
void StartDesignFolderWatchers(bool monitorFolders);
void StopDesignFolderWatchers();

// The application's template folders changed: every catalogue that reads them reads them
// again from scratch, and each one that changed fires DesignsChange.
void ReloadPathCatalogues();

// The watchers' callback, on a watcher's thread: it hands the news to the user-interface
// thread's handler below and returns.
void DesignFolderChangeCallback(std::uint32_t value);
// Who hears of the news on the user-interface thread: the main frame, which waits for a
// burst of changes to end and then calls OnDesignFoldersChanged. Without one the news goes.
// Returns the handler installed before.
using DesignFoldersChangedHandler = std::function<void()>;
DesignFoldersChangedHandler SetDesignFoldersChangedHandler(DesignFoldersChangedHandler handler);
// Every catalogue reads the files that changed; then at most one DesignsChange.
void OnDesignFoldersChanged();
