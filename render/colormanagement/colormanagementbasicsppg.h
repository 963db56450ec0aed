#pragma once

#include "render/colormanagement/colormanagementpage.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

// The first page of the colour-management sheet: colour management on or off, what the
// screen shows, and the rendering intent.
class CColorManagementBasicsPpg : public CColorManagementPage {
public:
    explicit CColorManagementBasicsPpg(QWidget* parent = nullptr);

    // The list shows the intents in its own order, where saturation comes before relative
    // colorimetric: the list position of an intent, -1 for one it does not show, and back
    // (an intent outside 0 to 3 for no position).
    static int IntentPosition(std::int32_t intent);
    static std::int32_t IntentAtPosition(int position);

    bool OnApply() override;

    // The sheet's own apply, which the page hands its Apply to.
    std::function<bool()> sheetApply;

    std::int32_t enabled = 0;
    std::int32_t softProofing = 0;
    std::int32_t intent = -1;

protected:
    void OnInitDialog() override;

private:
    void OnEnable();

    QCheckBox* m_enable = nullptr;
    QRadioButton* m_faithful = nullptr;
    QRadioButton* m_proof = nullptr;
    QComboBox* m_intent = nullptr;
};
