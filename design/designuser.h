#pragma once

#include "design/designproxy.h"
#include "designengine/designpage.h"
#include "foundation/events/eventbus.h"
#include "storage/comptr.h"

#include <memory>

class CDesign;

// The part every window of the designer shares: the edit state, the connection to the edited
// template's events, and the version and orientation commands the frame's menu invokes. Each
// command ends by firing DesignEditVersionChanged on the template's events.
class CDesignUser : public EventSink {
public:
    explicit CDesignUser(std::shared_ptr<CDesignProxy> proxy);
    ~CDesignUser() override;

    // Moves the window to another edit state (another template, or none).
    void SetProxy(std::shared_ptr<CDesignProxy> proxy);
    const std::shared_ptr<CDesignProxy>& GetProxy() const { return m_proxy; }

    CDesign* GetDesign() const;
    int GetVersion() const;
    int GetPageSelector() const;
    bool HasOrientationPages() const;
    // The edited page; null without a template.
    ComPtr<IDesignPage> GetCurrentPage(bool editable) const;
    // Whether the orientation commands apply to the edited version.
    bool CanUseOrientationPages() const;

    void MakePreviewVersion();
    void MakeCustomerVersion();
    void MakeCustomizeVersion();
    void DiscardPreviewVersion();
    void DiscardCustomerVersion();
    void DiscardCustomizeVersion();
    void OpenVersion(int version);
    void MakeOrientationPages();
    // Keeps the edited page of a split version: the horizontal one on selector 1, else the
    // vertical one.
    void KeepOrientationPage();
    void ShowOrientationPage(int selector);

    // Tells every window of the designer that the edited version or page changed.
    void FireVersionChanged();

private:
    void Connect();
    void Disconnect();
    // Runs the change on the template, then moves to the version it leaves.
    void ChangeVersion(void (CDesign::*change)(), int version);

    std::shared_ptr<CDesignProxy> m_proxy;
    EventSource* m_source = nullptr;
};
