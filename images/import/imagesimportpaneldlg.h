#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <QDockWidget>

#include <array>

class CTheDocument;
class QCheckBox;
class QGroupBox;
class QRadioButton;

// The small docking bar that decides how arriving images are placed: it pauses and resumes
// importing (shared with the import dialogs), and, while paused, sets whether images go to
// the end, are inserted or replace, in which direction, from the selected image on, and
// whether the views follow them. The placement lives for the program's run only.
class CImagesImportPanelDlg : public QDockWidget, public EventSink {
    Q_OBJECT

public:
    static constexpr int IDD = 504;
    static constexpr int IDC_TO_END = 1808;
    static constexpr int IDC_INSERT = 1809;
    static constexpr int IDC_REPLACE = 1810;
    static constexpr int IDC_REVERSE = 1811;
    static constexpr int IDC_PAUSE = 3006;
    static constexpr int IDC_FOLLOW = 3007;
    static constexpr int IDC_INCOMING = 3010;

    // The bar for the document (fixed for its life), its controls loaded from the current
    // pause flag and placement.
    CImagesImportPanelDlg(CTheDocument& document, QWidget* parent);
    ~CImagesImportPanelDlg() override;

    QCheckBox* PauseBox() const { return m_pause; }
    QCheckBox* FollowBox() const { return m_follow; }
    QCheckBox* ReverseBox() const { return m_reverse; }
    QGroupBox* IncomingBox() const { return m_incoming; }
    // In the order of the placement's modes: to the end, insert, replace.
    QRadioButton* ModeRadio(int mode) const { return m_modes[std::size_t(mode)]; }

    bool OnEvent(EventSource* source, Event& event) override;

private:
    void OnPause();
    void OnPlacement();
    void UpdateControls();
    // The one image selected in the views, or none.
    CObjectID SelectedImage();

    CTheDocument& m_document;
    QCheckBox* m_pause = nullptr;
    QCheckBox* m_follow = nullptr;
    QCheckBox* m_reverse = nullptr;
    QGroupBox* m_incoming = nullptr;
    std::array<QRadioButton*, 3> m_modes{};
};
