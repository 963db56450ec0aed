#pragma once

class QWidget;

// The header that begins every notification record a control sends to its owner: the sending
// window, its control id and the notification code.
struct NMHDR {
    QWidget* hwndFrom = nullptr;
    int idFrom = 0;
    int code = 0;
};

// Notification codes shared by the common controls.
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_SETFOCUS = -7;
constexpr int NM_KILLFOCUS = -8;
