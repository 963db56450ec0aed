#pragma once

class QKeyEvent;
class QWidget;

// A frame whose accelerator keys must keep working while the keyboard focus is in a bar or
// page it encloses. Frames implement it; bars, which lie below the frames' level, only know
// this interface.
class CFrameKeyTarget {
public:
    // Runs the command of the key when it is one of the frame's; true when it was.
    virtual bool PreTranslateMessage(QKeyEvent* event) = 0;

protected:
    ~CFrameKeyTarget() = default;
};

// Offers a key pressed inside window to window's parent and then to each window around that,
// outward, that is a frame; true as soon as one of them took it.
bool OfferKeyToEnclosingFrames(const QWidget* window, QKeyEvent* event);
