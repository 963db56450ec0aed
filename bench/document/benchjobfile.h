#pragma once

#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"

#include <QDir>
#include <QString>

#include <memory>

// A new job file on a document of its own.
struct BenchJob {
    explicit BenchJob(const QString& path)
    {
        document.SetImpl(backEnd);
        ready = backEnd->NewJob(path, 0, {}, false);
    }
    ~BenchJob() { document.SetImpl(nullptr); }

    CTheDocument document{0};
    std::shared_ptr<CTheDocumentQZH> backEnd = std::make_shared<CTheDocumentQZH>(document);
    bool ready = false;
};

// A QTemporaryDir template in memory where the machine has a memory file system: the
// benchmarks measure the job's own work, and the disk's waits under other work would only
// blur their ratios.
inline QString BenchFolderTemplate(const QString& name)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + u'/' + name + QStringLiteral("-XXXXXX");
}
