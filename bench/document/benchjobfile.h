#pragma once

#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "imaging/engine.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <utility>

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

// A benchmark's job files, each made once for its size, in a folder of their own that also
// takes the files the job files keep beside them. The folder is in memory where the machine
// has a memory file system: the benchmarks measure the job's own work, and the disk's waits
// under other work would only blur their ratios.
template <typename Job>
class BenchJobFiles {
public:
    // Makes the job at the path, of that size.
    using Make = std::function<std::unique_ptr<Job>(const QString& path, int size)>;

    BenchJobFiles(const QString& name, Make make)
        : m_folder(FolderTemplate(name))
        , m_make(std::move(make))
    {
        qyvImage::RegisterImagingEngine();
        GetJobFileSettings().FilesPath = m_folder.path() + u'/';
    }

    Job& Of(int size)
    {
        std::unique_ptr<Job>& job = m_jobs[size];
        if (!job)
            job = m_make(FilePath(QStringLiteral("job%1.qzh").arg(size)), size);
        return *job;
    }

    // A path in the folder, for other files of the benchmark.
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

private:
    static QString FolderTemplate(const QString& name)
    {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return base + u'/' + name + QStringLiteral("-XXXXXX");
    }

    QTemporaryDir m_folder;
    Make m_make;
    std::map<int, std::unique_ptr<Job>> m_jobs;
};
