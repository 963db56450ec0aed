#pragma once

// Something that can be made active, such as a view whose frame is shown or a page whose tab
// is chosen. It starts inactive; whoever changes the state goes through SetActive, so that
// the flag is already set when OnActivate hears of it, and OnActivate hears only of changes.
class CActive {
public:
    virtual ~CActive() = default;

    bool IsActive() const { return m_active; }
    // Sets the flag and, when the state changed, tells OnActivate.
    void SetActive(bool active);

protected:
    // The new state; nothing by default.
    virtual void OnActivate(bool active);

    bool m_active = false;
};
