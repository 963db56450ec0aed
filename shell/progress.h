#pragma once

#include <QString>

// A message argument that is either a string-table id or a text, as long operations pass them.
class TextOrId {
public:
    TextOrId(unsigned int id) : m_id(id) {}
    TextOrId(const QString& text) : m_text(text) {}
    TextOrId(const char* text) : m_text(QString::fromUtf8(text)) {}

    unsigned int Id() const { return m_id; }
    const QString& Text() const { return m_text; }

private:
    unsigned int m_id = 0;
    QString m_text;
};

// The text of the argument: an id from 1 to 65535 loads that string-table entry, a text is
// taken as it stands; anything else is an empty line.
QString LoadTextOrId(const TextOrId& text);

// How a long operation reports what it is doing and learns that the user wants it to stop,
// without knowing what shows it. The base shows nothing and is never cancelled.
class CProgress {
public:
    virtual ~CProgress();
    virtual void SetMessage(const TextOrId& text);
    virtual void SetPercent(int value);
    virtual bool IsCancelled();
};
