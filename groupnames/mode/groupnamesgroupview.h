#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "shell/commandtarget.h"
#include "shell/controls/active.h"

#include <QWidget>

#include <functional>

class CGroupNamesViewOwner;
class CTheDocument;
class GroupNamesFacesWidget;
class GroupNamesManager;
class QString;

// The right pane of the Names mode: the names editor over the page the frame's manager has
// loaded, the Edit menu's commands on rows and names, and a scanned subject code or key that
// names the place selected. Scans reach every view in every mode; this one takes them only
// while the Names mode is shown (its active flag).
class CGroupNamesGroupView : public QWidget, public CCmdTarget, public CActive, public EventSink {
    Q_OBJECT

public:
    // Runs the action after the pause, in milliseconds; tests pass one that needs no waiting.
    using PauseRunner = std::function<void(int milliseconds, std::function<void()> action)>;

    // Neither is owned; owner may be null, and then the view has no manager and no editor.
    CGroupNamesGroupView(CTheDocument* document, CGroupNamesViewOwner* owner, QWidget* parent = nullptr);
    ~CGroupNamesGroupView() override;

    GroupNamesFacesWidget* GetEditor() const { return m_editor; }
    void SetPauseRunner(PauseRunner runner) { m_pause = std::move(runner); }
    void SetBeeper(std::function<void()> beep) { m_beep = std::move(beep); }

    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GroupNamesManager* Manager() const;
    bool IsLoaded() const;
    // Whether a scan may name a place now; beeps at once when the rows allow no naming.
    bool TakesScans();
    void NameByCode(const QString& code);
    void NameByKey(const QString& key);
    void PlaceSubject(const QString& key, const CObjectID& subject);
    // A scan that names nobody, or more than one, beeps after a pause, so that the scanner's
    // own beep does not drown it.
    void BeepLater();
    void DeleteAllNames();

    CTheDocument* m_document;
    CGroupNamesViewOwner* m_owner;
    GroupNamesFacesWidget* m_editor = nullptr;
    PauseRunner m_pause;
    std::function<void()> m_beep;
};
