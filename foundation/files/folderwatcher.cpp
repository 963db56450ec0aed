#include "foundation/files/folderwatcher.h"

#include "foundation/foundationlog.h"

#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Names created, removed and renamed, files written, and times touched, of a folder's
// entries and of the folder itself.
constexpr std::uint32_t kChangeMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB
    | IN_DELETE_SELF | IN_MOVE_SELF;

// inotify watches single folders; this keeps one watch on every folder of the trees it is
// given, and adds watches for folders that appear in them later.
class TreeNotifications {
public:
    TreeNotifications()
        : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
    }
    // Closing the descriptor removes every watch.
    ~TreeNotifications()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    TreeNotifications(const TreeNotifications&) = delete;
    TreeNotifications& operator=(const TreeNotifications&) = delete;

    // -1 when the system gave no descriptor: nothing is then watched.
    int Descriptor() const { return m_descriptor; }

    void AddRoot(const QString& folder)
    {
        m_roots.append(folder);
        AddTree(folder, true);
    }

    // Reads every notification waiting; true when any told of a change.
    bool ReadChanges()
    {
        bool changed = false;
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t length = read(m_descriptor, buffer, sizeof buffer);
            if (length <= 0)
                return changed;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                changed |= Take(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    bool Take(const inotify_event& event)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            // Notifications were lost, among them perhaps folders that need watches.
            for (const QString& root : std::as_const(m_roots))
                AddTree(root, true);
            return true;
        }
        if (event.mask & IN_IGNORED) {
            m_folders.erase(event.wd);
            return false;
        }
        if ((event.mask & IN_ISDIR) && (event.mask & (IN_CREATE | IN_MOVED_TO)) && event.len > 0) {
            const auto folder = m_folders.find(event.wd);
            if (folder != m_folders.end())
                AddTree(folder->second + u'/' + QFile::decodeName(event.name), false);
        }
        return true;
    }

    // The folder and every folder below it. Links to folders below are not followed, so
    // that a link cannot make the walk go round; a root given as a link is.
    void AddTree(const QString& folder, bool followLink)
    {
        if (!AddFolder(folder, followLink))
            return;
        QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (below.hasNext())
            AddFolder(below.next(), false);
    }

    bool AddFolder(const QString& folder, bool followLink)
    {
        if (m_descriptor < 0)
            return false;
        const std::uint32_t mask = kChangeMask | IN_ONLYDIR | (followLink ? 0 : IN_DONT_FOLLOW);
        const int watch = inotify_add_watch(m_descriptor, QFile::encodeName(folder).constData(), mask);
        if (watch < 0)
            return false;
        // A folder watched before under another name (it was moved) keeps its watch.
        m_folders[watch] = folder;
        return true;
    }

    int m_descriptor;
    QStringList m_roots;
    std::unordered_map<int, QString> m_folders; // watch → folder path
};

// The worker waits most of its life; working through a burst of notifications (and watching
// the folders it brings) must not compete with the user interface.
void LowerThreadPriority()
{
    const auto thread = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, current + 1);
}

// The worker: waits on the stop event and the notifications until the stop event comes.
void Watch(int stopEvent, std::unique_ptr<TreeNotifications> notifications, CFolderWatcher::Callback callback,
           std::uint32_t value)
{
    LowerThreadPriority();
    // A negative descriptor is left out of the wait, which then waits on the stop event alone.
    pollfd waits[2] = {{stopEvent, POLLIN, 0}, {notifications->Descriptor(), POLLIN, 0}};
    for (;;) {
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            // Any other failure comes back on every call: the watch ends rather than spin.
            qCWarning(lcFoundation) << "the folder watch ends: waiting for changes failed:" << qt_error_string(errno);
            return;
        }
        if (waits[0].revents != 0)
            break;
        if (waits[1].revents & POLLIN) {
            if (notifications->ReadChanges() && callback)
                callback(value);
        } else if (waits[1].revents != 0) {
            waits[1].fd = -1;
        }
    }
}

} // namespace

CFolderWatcher::CFolderWatcher(Callback callback, std::uint32_t value)
    : m_callback(callback)
    , m_value(value)
    , m_stopEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

CFolderWatcher::~CFolderWatcher()
{
    Stop();
    if (m_stopEvent >= 0)
        close(m_stopEvent);
}

void CFolderWatcher::AddFolder(const QString& path)
{
    std::lock_guard lock(m_lock);
    m_folders.append(path);
}

void CFolderWatcher::ClearFolders()
{
    std::lock_guard lock(m_lock);
    m_folders.clear();
}

void CFolderWatcher::Start()
{
    std::lock_guard lock(m_lock);
    // Without a stop event a worker could never be ended.
    if (m_folders.isEmpty() || m_worker.joinable() || m_stopEvent < 0)
        return;
    // The watches are placed here rather than by the worker, so that a change right after
    // Start is not lost while the worker gets going.
    auto notifications = std::make_unique<TreeNotifications>();
    for (const QString& folder : std::as_const(m_folders))
        notifications->AddRoot(folder);
    m_worker = std::thread(Watch, m_stopEvent, std::move(notifications), m_callback, m_value);
}

bool CFolderWatcher::IsRunning() const
{
    std::lock_guard lock(m_lock);
    return m_worker.joinable();
}

void CFolderWatcher::Stop()
{
    // Held while the worker ends, so that a Start or Stop on another thread waits for it.
    std::lock_guard lock(m_lock);
    if (!m_worker.joinable())
        return;
    const std::uint64_t signal = 1;
    while (write(m_stopEvent, &signal, sizeof signal) < 0 && errno == EINTR) {
    }
    m_worker.join();
    std::uint64_t reset = 0;
    while (read(m_stopEvent, &reset, sizeof reset) < 0 && errno == EINTR) {
    }
}

