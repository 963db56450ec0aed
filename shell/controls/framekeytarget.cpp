/*
 * Climbs the parent chain, using dynamic_cast to find frames because CFrameKeyTarget is not itself
 * a widget type.
 */
#include "shell/controls/framekeytarget.h"

#include <QWidget>

bool OfferKeyToEnclosingFrames(const QWidget* window, QKeyEvent* event)
{
    for (QWidget* outer = window->parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* frame = dynamic_cast<CFrameKeyTarget*>(outer); frame && frame->PreTranslateMessage(event))
            return true;
    }
    return false;
}
