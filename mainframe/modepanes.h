#pragma once

#include "shell/childframe.h"

#include <QString>

#include <functional>
#include <memory>

class CTheDocument;

// The panes of the main frame's modes. The subsystem that builds a mode's pane registers how
// to make it; a mode without a registered pane gets an empty pane that shows the mode's name
// and brings only the menus every mode shares.

// The modes with a pane, by number: 1 details, 3 images, 4 names, 5 form pages, 6 template
// designer. Mode 2 (orders) has none.
constexpr int kModeDetails = 1;
constexpr int kModeOrders = 2;
constexpr int kModeImages = 3;
constexpr int kModeNames = 4;
constexpr int kModeForm = 5;
constexpr int kModeDesign = 6;

// The modes with panes, in the order the main frame makes them.
constexpr int kPaneModes[] = {kModeDetails, kModeImages, kModeNames, kModeForm, kModeDesign};

// The mode's name as the Mode menu gives it ("Form pages"); empty for a mode without a pane.
QString ModeName(int mode);
// The resource number of the mode's menu and accelerator table; 0 for a mode without a pane.
unsigned int ModeMenuId(int mode);

using ModePaneFactory = std::function<std::unique_ptr<CChildFrame>(CTheDocument* document)>;

// Teaches the main frame a mode's pane for as long as the object lives; the registration it
// replaced, if any, is in force again when it ends. User-interface thread only.
class ModePaneRegistration {
public:
    ModePaneRegistration(int mode, ModePaneFactory create);
    ~ModePaneRegistration();
    ModePaneRegistration(const ModePaneRegistration&) = delete;
    ModePaneRegistration& operator=(const ModePaneRegistration&) = delete;

private:
    int m_mode;
    ModePaneFactory m_previous;
};

// The registered pane of the mode, or the empty pane; null for a mode without a pane.
std::unique_ptr<CChildFrame> CreateModePane(int mode, CTheDocument* document);

// The pane of a mode whose subsystem is not built yet: the mode's name, nothing else.
class CEmptyModePane : public CChildFrame {
    Q_OBJECT

public:
    explicit CEmptyModePane(int mode);
    unsigned int GetMenuId() const override;

private:
    int m_mode;
};
