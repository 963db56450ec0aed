#pragma once

#include "mainframe/optionspage.h"

#include "document/settings/options.h"

#include <array>

class QCheckBox;
class QComboBox;

// How the images view corrects colours from the keyboard: the step each numeric keypad key
// applies, the correction buttons, the arrow keys and the capture device. The keypad choices
// can be changed only while the numeric keyboard is in use, but keep their values otherwise.
class COptionsImageCorrectPpg : public COptionsPage {
    Q_OBJECT

public:
    enum ItemId : int {
        IDC_ARROW_KEYS = 3661,
        IDC_USE_KEYBOARD = 3662,
        IDC_KEY_DIVIDE = 3663,
        IDC_KEY_MULTIPLY = 3664,
        IDC_KEY_0 = 3665, // the digits follow, key n at IDC_KEY_0 + n
        IDC_KEY_MINUS = 3675,
        IDC_KEY_PLUS = 3676,
        IDC_KEY_DOT = 3677,
        IDC_BUTTONS = 3686,
        IDC_CAPTURE_DEVICE = 3708,
        IDC_FACES_TOOLBAR = 3729,
    };

    explicit COptionsImageCorrectPpg(COptionsDlg& sheet);

    bool OnOK() override;

    // The combo box of a key in the order of the keypad table.
    QComboBox* KeyCombo(int key) const { return m_keys.at(static_cast<std::size_t>(key)); }

protected:
    void OnInitDialog() override;

private:
    void EnableKeys();

    QCheckBox* m_arrowKeys;
    QCheckBox* m_buttons;
    QCheckBox* m_useKeyboard;
    QCheckBox* m_captureDevice;
    QCheckBox* m_facesToolbar;
    std::array<QComboBox*, kKeypadKeyCount> m_keys{};
};
