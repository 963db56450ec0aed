#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// A window of whole lines over a text stream, through which the format detector and the
// reader look at the text. Lines are joined by line feeds (a CR LF pair in the file becomes
// one line feed); a line is followed by its line feed as soon as the stream has more text,
// so that the window's end is the text's end only when the text really ends there.
//
// Callers consume text from the window's front; topping up appends lines until the window
// holds at least `limit` characters again or the stream ends.
class CsvSampleBuffer {
public:
    static constexpr int kDefaultLimit = 16384;

    explicit CsvSampleBuffer(QTextStream& stream, int limit = kDefaultLimit);

    void topUp();
    // Appends the next line whatever the window's size; false at the end of the stream.
    bool appendLine();
    bool streamAtEnd() const;

    // The window is text().mid(front()); consumed text before front() is kept for a while so
    // that consuming stays cheap.
    const QString& text() const { return m_text; }
    int front() const { return m_front; }
    int size() const { return m_text.size() - m_front; }
    bool isEmpty() const { return size() == 0; }

    void cut(int count);
    void clear();

private:
    QTextStream& m_stream;
    int m_limit;
    QString m_text;
    int m_front = 0;
};

// Every line from the stream's position to its end, line ends removed, empty lines included.
QStringList readAllLines(QTextStream& stream);
