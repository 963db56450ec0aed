#pragma once

#include "document/images/faces.h"

#include <QImage>
#include <QList>
#include <QThreadPool>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

// A batch whose images are processed ahead, one thread for each engine, while the caller
// takes them in order; taking an image waits only until it is ready. Going, it lets the images
// in hand finish and starts no other. The engines are the batch's alone while it lives.
class ParallelFacesBatch final : public Faces::Batch {
public:
    ParallelFacesBatch(const std::vector<Faces*>& engines, const QList<QImage>& images, const MinFaceSize& rule);
    ~ParallelFacesBatch() override;
    ParallelFacesBatch(const ParallelFacesBatch&) = delete;
    ParallelFacesBatch& operator=(const ParallelFacesBatch&) = delete;

    QList<Face> next() override;

private:
    struct Result {
        bool ready = false;
        QList<Face> faces;
        std::exception_ptr failure;
    };

    void work(Faces* engine);

    const QList<QImage> m_images;
    const MinFaceSize m_rule;
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::vector<Result> m_results;
    int m_started = 0;
    int m_taken = 0;
    bool m_stopped = false;
    QThreadPool m_pool;
};
