#pragma once

#include "document/templates/designcatalogues.h"

#include <QObject>
#include <QTimer>

#include <chrono>

// The main frame's wait for a burst of changes in the template folders to end: each change
// starts the wait again, and when it runs out the catalogues read their folders once. While
// it exists it is the one that hears of the changes. User-interface thread only.
class DesignFolderDebounce : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDelay{1000};

    DesignFolderDebounce();
    ~DesignFolderDebounce() override;

    // Tests shorten the wait.
    void SetDelay(std::chrono::milliseconds delay);
    // A change came: the wait starts again from its beginning.
    void Restart();
    bool IsWaiting() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
    DesignFoldersChangedHandler m_previous;
};
