#pragma once

#include "foundation/events/eventbus.h"

#include <QString>

class EventSource;

// The kinds of scanned codes, numbered as the kind letters after "/%" select them.
enum BarcodeKind : int {
    BarcodeKindNone = 0,
    BarcodeKindSubject = 1,  // "S"
    BarcodeKindImage = 2,    // "I"
    BarcodeKindOrder = 3,    // "O"
    BarcodeKindRetouch = 4,  // "R"
    BarcodeKindDetails = 5,  // "D"
    BarcodeKindPose = 6,     // "P"
    BarcodeKindCommand = 7,  // "C"
    BarcodeKindTicket = 8,   // "T"
    BarcodeKindKey = 9,      // "K"
    BarcodeKindHeight = 10,  // "H"
    BarcodeKindCustomer = 11 // "."
};

// The kind a kind letter selects; 0 for any other character. Letters count in upper case
// only: callers fold the case first.
int BarcodeKindOf(char16_t character);

// A scanned code: its data, the characters after the kind letter.
class BCEvent : public Event {
public:
    explicit BCEvent(const QString& text) : m_text(text) {}
    const QString& GetText() const { return m_text; }

private:
    QString m_text;
};

class BCSubjectEvent : public BCEvent { using BCEvent::BCEvent; };
class BCImageEvent : public BCEvent { using BCEvent::BCEvent; };
class BCOrderEvent : public BCEvent { using BCEvent::BCEvent; };
class BCRetouchEvent : public BCEvent { using BCEvent::BCEvent; };
class BCDetailsEvent : public BCEvent { using BCEvent::BCEvent; };
class BCPoseEvent : public BCEvent { using BCEvent::BCEvent; };
class BCCommandEvent : public BCEvent { using BCEvent::BCEvent; };
class BCTicketEvent : public BCEvent { using BCEvent::BCEvent; };
class BCHeightEvent : public BCEvent { using BCEvent::BCEvent; };
class BCCustomerEvent : public BCEvent { using BCEvent::BCEvent; };

// A key code; the flag is false for every scanned code.
class BCKeyEvent : public BCEvent {
public:
    explicit BCKeyEvent(const QString& text, bool flag = false) : BCEvent(text), m_flag(flag) {}
    bool GetFlag() const { return m_flag; }

private:
    bool m_flag;
};

// Fires the event of the kind with the text on the source; a kind outside 1..11 raises
// nothing.
void RaiseBarcodeEvent(EventSource& source, int kind, const QString& text);
