/*
 * Keeps one process-wide registry of template catalogues and carries folder news to them. A
 * catalogue enters on construction and leaves on destruction, so starting, stopping and reloading
 * reach the registered ones by walking the set. News from a watcher's thread goes through the
 * application's event queue to the installed handler, and OnDesignFoldersChanged then does the
 * reading. The registry has no lock, so apart from DesignFolderChangeCallback, which only queues a
 * call, these functions belong on the user-interface thread.
 */
#include "document/templates/designcatalogues.h"

#include "document/templates/designcatalogues_p.h"
#include "document/templates/designevents.h"
#include "document/templates/designs.h"
#include "foundation/events/applicationevents.h"
#include "foundation/events/eventbus.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <set>
#include <utility>
#include <vector>

namespace {

struct Catalogues {
    std::set<CDesigns*> registered;
    bool watching = false;
    bool monitorFolders = false;
    DesignFoldersChangedHandler handler;
};

Catalogues& TheCatalogues()
{
    static Catalogues catalogues;
    return catalogues;
}

// A copy to walk, so that a catalogue made or deleted meanwhile cannot upset the walk.
std::vector<CDesigns*> RegisteredCatalogues()
{
    const std::set<CDesigns*>& registered = TheCatalogues().registered;
    return {registered.begin(), registered.end()};
}

} // namespace

void EnterDesigns(CDesigns& designs)
{
    TheCatalogues().registered.insert(&designs);
    // A catalogue made after StartDesignFolderWatchers has missed its walk, so it gets its watcher
    // here.
    if (TheCatalogues().watching)
        designs.CreateWatcher();
}

void LeaveDesigns(CDesigns& designs)
{
    TheCatalogues().registered.erase(&designs);
}

bool MonitorsDesignFolders()
{
    return TheCatalogues().monitorFolders;
}

void AnnounceDesignsChange()
{
    if (EventSource* application = GetApplicationEventSource())
        application->Fire<DesignsChange>();
}

std::unique_ptr<CDesigns> CreateDesigns()
{
    return std::make_unique<CDesigns>(DesignFolderChangeCallback);
}

void StartDesignFolderWatchers(bool monitorFolders)
{
    // Set before the walk, so that MonitorsDesignFolders already gives the new answer while the
    // watchers are being made.
    TheCatalogues().monitorFolders = monitorFolders;
    for (CDesigns* designs : RegisteredCatalogues())
        designs->CreateWatcher();
    TheCatalogues().watching = true;
}

void StopDesignFolderWatchers()
{
    for (CDesigns* designs : RegisteredCatalogues())
        designs->DeleteWatcher();
    TheCatalogues().watching = false;
}

void ReloadPathCatalogues()
{
    for (CDesigns* designs : RegisteredCatalogues()) {
        if (designs->GetSourceMode() == CDesigns::kJobSource && designs->Reload(true))
            AnnounceDesignsChange();
    }
}

void DesignFolderChangeCallback(std::uint32_t)
{
    // The application object lives on the user-interface thread, so a call queued to it runs
    // there; without one there is no frame to tell.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [] {
            // The handler is looked up when the queued call runs, so one replaced or cleared in
            // between is not called.
            if (const DesignFoldersChangedHandler& handler = TheCatalogues().handler)
                handler();
        },
        Qt::QueuedConnection);
}

DesignFoldersChangedHandler SetDesignFoldersChangedHandler(DesignFoldersChangedHandler handler)
{
    return std::exchange(TheCatalogues().handler, std::move(handler));
}

void OnDesignFoldersChanged()
{
    bool changed = false;
    // Reload stands left of the || so that it runs for each catalogue: with changed already true,
    // the other order would skip the rest.
    for (CDesigns* designs : RegisteredCatalogues())
        changed = designs->Reload(false) || changed;
    if (changed)
        AnnounceDesignsChange();
}
