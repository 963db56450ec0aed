#include "shell/controls/editresultevent.h"

EditResultEvent::EditResultEvent(const GridTypes::EditResultRecord& record)
    : QEvent(EventType())
    , m_record(record)
{
}

QEvent::Type EditResultEvent::EventType()
{
    // Initialised on the first call only, so all these events share one registered type number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
