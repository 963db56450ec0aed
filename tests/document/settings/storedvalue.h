/*
 * Lets tests compare and print a stored value by kind as well as content, and pass it to the two
 * functions at the end.
 */
#pragma once

#include <QString>

#include <ostream>

// A value of a profile section as the registry holds it: none, a number or a text.
struct StoredValue {
    enum Kind { None, Number, Text } kind = None;
    int number = 0;
    QString text;

    static StoredValue Absent() { return {}; }
    // Of(0) differs from Absent() by its kind alone.
    static StoredValue Of(int number) { return {Number, number, {}}; }
    static StoredValue Of(const char* text) { return {Text, 0, QString::fromUtf8(text)}; }

    friend bool operator==(const StoredValue& a, const StoredValue& b)
    {
        // Members that a kind does not use keep their defaults, so comparing all three works for
        // every kind.
        return a.kind == b.kind && a.number == b.number && a.text == b.text;
    }
    friend void PrintTo(const StoredValue& value, std::ostream* os)
    {
        switch (value.kind) {
        case None:
            *os << "(none)";
            break;
        case Number:
            *os << value.number;
            break;
        case Text:
            *os << '"' << value.text.toStdString() << '"';
            break;
        }
    }
};

StoredValue ReadStoredValue(const QString& section, const QString& name);
// Writing Absent() deletes the value.
void WriteStoredValue(const QString& section, const QString& name, const StoredValue& value);
