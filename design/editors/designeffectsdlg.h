#pragma once

#include "design/editors/designeffects.h"

#include <QDialog>

#include <functional>
#include <vector>

class CDesignEffectPpg;
class QLabel;
class QStackedWidget;
class QTreeWidget;

// The effects sheet: a tree of page captions beside the page shown, with its caption above
// it; one page each for drop shadow, outer glow, inner glow and outline (bevel and emboss is
// carried without one). The pages write every change into the effects at once and call the
// change callback; Cancel undoes nothing by itself, the caller restores its own copy.
class CDesignEffectsDlg : public QDialog {
    Q_OBJECT

public:
    CDesignEffectsDlg(CDesignEffects& effects, std::function<void()> changed, QWidget* parent = nullptr);

    int PageCount() const { return int(m_pages.size()); }
    CDesignEffectPpg& Page(int index) const { return *m_pages[index]; }
    // Shows the page of that index, as choosing its caption in the tree does.
    void SetActivePage(int index);
    int ActivePage() const;
    QTreeWidget& Tree() const { return *m_tree; }

private:
    std::vector<CDesignEffectPpg*> m_pages;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_caption = nullptr;
    QStackedWidget* m_stack = nullptr;
};

// Runs the sheet over the effects; true when it ended with OK.
bool EditDesignEffects(CDesignEffects& effects, QWidget* parent, std::function<void()> changed);
