/*
 * Maps a Qt key, together with whether it came from the keypad, to the key number the controls
 * use. Ranges that run in parallel in both numberings are computed, the rest are looked up, and 0
 * means there is no code.
 */
#include "shell/controls/virtualkeys.h"

unsigned VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    // Qt numbers these keys by their character codes, so the value passes through unchanged: Key_A
    // is 0x41.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (!keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned>(qtKey);
    // Keypad digits have codes of their own: keypad 5 gives 0x65, the 5 of the main block 0x35.
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x60 + static_cast<unsigned>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : 0;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0;
    // The keypad's decimal key arrives as either one, depending on the keyboard layout.
    case Qt::Key_Period:
    case Qt::Key_Comma: return keypad ? VK_DECIMAL : 0;
    default: return 0;
    }
}
