/*
 * Keeps a sliding window over a stream: whole lines are appended at the back while a front offset
 * moves over the consumed text, which is removed later in larger pieces.
 */
#include "shell/csvsamplebuffer.h"

#include <QTextStream>

#include <algorithm>

CsvSampleBuffer::CsvSampleBuffer(QTextStream& stream, int limit)
    : m_stream(stream), m_limit(limit)
{
}

void CsvSampleBuffer::topUp()
{
    while (size() < m_limit && appendLine()) {
    }
}

bool CsvSampleBuffer::appendLine()
{
    if (m_stream.atEnd())
        return false;
    m_text += m_stream.readLine();
    // A line feed that ends the whole text is dropped: "a\nb\n" is held as "a\nb".
    if (!m_stream.atEnd())
        m_text += QLatin1Char('\n');
    return true;
}

bool CsvSampleBuffer::streamAtEnd() const
{
    return m_stream.atEnd();
}

void CsvSampleBuffer::cut(int count)
{
    m_front += std::clamp(count, 0, size());
    // Dropping the consumed text only now and then keeps cutting linear in the text's length.
    if (m_front > m_limit && m_front > m_text.size() / 2) {
        m_text.remove(0, m_front);
        m_front = 0;
    }
}

void CsvSampleBuffer::clear()
{
    m_text.clear();
    m_front = 0;
}

QStringList readAllLines(QTextStream& stream)
{
    QStringList lines;
    while (!stream.atEnd())
        lines.append(stream.readLine());
    return lines;
}
