#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <mutex>
#include <thread>

// Tells its owner that something changed in any of a set of folders or below them: a file
// or folder was created, removed, renamed, or a file was written. It says that something
// changed, never what. One worker thread waits on the system's change notifications and
// calls the callback on every batch of changes; a burst of file operations gives one or more
// calls. The callback runs on the worker thread: it must be cheap and must not touch
// user-interface objects (post the work to the user-interface thread instead).
//
// The owner's protocol when its folders change: Stop, ClearFolders, AddFolder for each
// folder, Start. Any number of folders can be watched.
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
    // nothing without a worker.
    void Stop();

private:
    const Callback m_callback;
    const std::uint32_t m_value;
    std::mutex m_lock; // guards m_folders
    QStringList m_folders;
    std::thread m_worker;
    // The stop event: an event descriptor the worker waits on beside its notifications,
    // signalled by Stop until the worker has ended.
    int m_stopEvent = -1;
};
