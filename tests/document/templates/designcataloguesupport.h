#pragma once

#include "foundation/events/eventbus.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// Template files and a listener for the catalogues' announcements, for the tests of the
// catalogue and of the back ends that keep one.

// A new template of the kind saved to the file, with the description (its display name in
// the catalogue) and key.
void SaveDesignFile(const QString& path, const QString& description = {}, const QString& key = {}, int kind = 4);
// Sets the file's last-write time, so that a rescan sees it changed (or not) whatever the
// clock's resolution.
void SetLastWrite(const QString& path, const QDateTime& time);

// Stands in as the application's event source while it lives and counts DesignsChange; the
// catalogues watch their folders meanwhile, as they do in the program.
class DesignsChangeCounter : public EventSource, public EventSink {
public:
    explicit DesignsChangeCounter(bool monitorFolders = true);
    ~DesignsChangeCounter() override;

    bool OnEvent(EventSource* source, Event& event) override;
    int Count() const { return m_count; }
    // The count so far, set back to 0.
    int Take();

private:
    EventSource* m_previous;
    int m_count = 0;
};
