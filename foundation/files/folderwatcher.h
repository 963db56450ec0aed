#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <mutex>
#include <thread>

// Lets an owner rescan only when a watched folder tree has actually changed (files or folders
// created, removed or renamed, files written). It only signals "something changed"; the
// owner's rescan finds out what.
// A single worker thread waits for the system's notifications and runs the callback once
// per batch, so a burst of file activity may give one call or several. Because that call is
// on the worker, it has to be quick and keep away from widgets; hand real work to the
// user-interface thread. Nor may it call this watcher: Stop waits for it.
//
// To watch a different set of folders: Stop, ClearFolders, AddFolder for each, then Start.
// There is no limit on the number of folders.
class CFolderWatcher {
public:
    using Callback = void (*)(std::uint32_t value);

    // The callback (may be null) is called with the value, unchanged.
    CFolderWatcher(Callback callback, std::uint32_t value);
    ~CFolderWatcher();

    CFolderWatcher(const CFolderWatcher&) = delete;
    CFolderWatcher& operator=(const CFolderWatcher&) = delete;

    // Paths are neither tested nor de-duplicated; a folder that cannot be watched (missing,
    // no access) is left out when the worker starts, without a report.
    void AddFolder(const QString& path);
    void ClearFolders();

    // Starts the worker over the folders of the list as they are now: later changes to the
    // list do not reach a running worker. The folders are watched once Start returns, so no
    // change after it goes unreported. Nothing starts with an empty list or while a worker
    // runs.
    void Start();
    // Ends the worker and waits for it without a time limit, also for a callback that runs;
    // nothing without a worker. A worker whose wait for changes failed has ended by itself
    // (the failure is logged); Stop then only collects it.
    void Stop();
    // Whether a worker follows the folders now.
    bool IsRunning() const;

private:
    const Callback m_callback;
    const std::uint32_t m_value;
    mutable std::mutex m_lock; // guards m_folders and m_worker
    QStringList m_folders;
    std::thread m_worker;
    // The stop event: an event descriptor the worker waits on beside its notifications,
    // signalled by Stop until the worker has ended.
    int m_stopEvent = -1;
};
