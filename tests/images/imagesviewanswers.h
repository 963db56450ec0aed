#pragma once

#include "document/images/imageevents.h"
#include "foundation/events/eventbus.h"

#include <QList>

// The images view as the dialogs that ask it see it: the images selected, in the order
// chosen, and the images it shows under its filter.
class ImagesViewAnswers : public EventSink {
public:
    bool OnEvent(EventSource* /*source*/, Event& event) override
    {
        if (auto* request = dynamic_cast<ImageSelectionRequestEvent*>(&event)) {
            request->Answered = true;
            request->Kind = selected.isEmpty() ? 0 : selected.size() == 1 ? 1 : 2;
            if (request->Kind == 1)
                request->ImageID = selected.front();
            else
                request->ImageIDs = selected;
        } else if (auto* shownRequest = dynamic_cast<ImageSetRequestEvent*>(&event)) {
            shownRequest->Answered = true;
            shownRequest->ImageIDs = shown;
        }
        return true;
    }

    QList<CObjectID> selected;
    QList<CObjectID> shown;
};
