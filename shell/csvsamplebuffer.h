#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The format detector and the reader both need to look ahead in the file without reading
// all of it; this window gives them whole lines at a time. CR LF is folded into a single
// line feed. The line feed after a line is only added once more text is known to follow,
// so reaching the window's end means the file really ended there, never that a line was cut.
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
