#pragma once

#include "foundation/errors/messagepresenter.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace testsupport {

inline std::optional<QStringList> AsPaths(const QString& path)
{
    return QStringList{path};
}

inline std::optional<QStringList> AsPaths(const std::optional<QStringList>& paths)
{
    return paths;
}

// Answers a choice of files with the next queued answer (one path, or the paths, or none for
// a cancel), taking it from the queue; a cancel when the queue is empty.
template <typename Answer>
QMessageBox::StandardButton AnswerFromQueue(const UserMessage& choice, std::deque<Answer>& queue)
{
    if (queue.empty())
        return QMessageBox::Cancel;
    const std::optional<QStringList> paths = AsPaths(queue.front());
    queue.pop_front();
    return AnswerFileChoice(choice, paths);
}

} // namespace testsupport
