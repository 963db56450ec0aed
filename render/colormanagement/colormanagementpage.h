#pragma once

#include <QWidget>

// A page of the colour-management sheet. It builds its controls when first shown, so that the
// sheet can tell which pages the user has seen: the last of those does the sheet's work.
class CColorManagementPage : public QWidget {
public:
    explicit CColorManagementPage(QWidget* parent);

    // Whether the page has built its controls (it has been shown).
    bool HasWindow() const { return m_built; }

    // Takes the controls' values; false, with the user told why, to keep the sheet open.
    virtual bool OnApply() = 0;

protected:
    void showEvent(QShowEvent* event) override;
    virtual void OnInitDialog() = 0;

private:
    bool m_built = false;
};
