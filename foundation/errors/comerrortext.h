#pragma once

#include <QString>

class ComError;

// What an error box shows for a COM error.
struct ComErrorTexts {
    QString caption; // the failing component's display name, or empty
    QString text;
};

// The caption is the display name registered for the error information's source (its ProgID
// key, else its class key under "CLSID", else the source itself); the text is its
// description. Without a description: the standard text for the code, or, for codes of the
// components' own range (interface facility, 0x200 and up), the error's interface GUID and
// code as "#{GUID}#CODE#", which the component's makers can look up.
ComErrorTexts FormatComError(const ComError& error);
