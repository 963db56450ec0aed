#pragma once

#include <memory>

class CDesign;
class EventSource;

// Which page of a version the designer edits.
enum DesignPageSelector : int {
    kPageSingle = 0,
    kPageHorizontal = 1,
    kPageVertical = 2,
};

// The edit state the windows of one designer share: the template, its edited version and
// page. The version is always one the template has, and the page selector is single unless
// that version is split. Owns the template: it goes with the last holder of the proxy.
class CDesignProxy {
public:
    // Version 0, on its horizontal page when it is split.
    explicit CDesignProxy(std::unique_ptr<CDesign> design);
    ~CDesignProxy();
    CDesignProxy(const CDesignProxy&) = delete;
    CDesignProxy& operator=(const CDesignProxy&) = delete;

    CDesign* GetDesign() const { return m_design.get(); }
    // The template's events; null without a template or for one that fires none.
    EventSource* GetEventSource() const;
    int GetVersion() const { return m_version; }
    int GetPageSelector() const { return m_pageSelector; }

    // A version the template does not have falls back to 0; then the selector follows it.
    void SetVersion(int version);
    // Takes the selector as it stands when the version is split, else the single page.
    void SetPageSelector(int selector);
    // After the version or its split changed: a split version keeps a page of its own (the
    // horizontal one when the single page was edited), an unsplit one its single page.
    void ApplySelectorRule();

private:
    bool VersionIsSplit() const;

    std::unique_ptr<CDesign> m_design;
    int m_version = 0;
    int m_pageSelector = kPageSingle;
};
