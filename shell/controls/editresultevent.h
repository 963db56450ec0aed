#pragma once

#include "shell/controls/gridtypes.h"

#include <QEvent>

// The report an in-place editor sends to the window it edits for when it closes, delivered
// at once as a notification record is: the record lives on the sender's stack for the call.
// The editor knows nothing of that window beyond being its child.
class EditResultEvent : public QEvent {
public:
    explicit EditResultEvent(const GridTypes::EditResultRecord& record);

    static QEvent::Type EventType();
    const GridTypes::EditResultRecord& Record() const { return m_record; }

private:
    const GridTypes::EditResultRecord& m_record;
};
