#pragma once

#include "document/images/faces.h"

#include <QList>
#include <QThreadPool>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

// A batch whose pictures are made and processed ahead, one thread for each engine, while the
// caller takes them in order; taking a picture waits only until it is ready. At most the held
// number of pictures are made and not yet taken, so that large pictures do not fill the
// memory. Going, it lets the pictures in hand finish and starts no other. The engines are the
// batch's alone while it lives.
class ParallelFacesBatch final : public Faces::Batch {
public:
    ParallelFacesBatch(const std::vector<Faces*>& engines, const MinFaceSize& rule, int held);
    ~ParallelFacesBatch() override;
    ParallelFacesBatch(const ParallelFacesBatch&) = delete;
    ParallelFacesBatch& operator=(const ParallelFacesBatch&) = delete;

    void add(Faces::PictureMaker maker) override;
    Faces::PictureFaces next() override;
    bool ready(int milliseconds) override;

private:
    struct Result {
        bool ready = false;
        Faces::PictureFaces found;
        std::exception_ptr failure;
    };

    void work(Faces* engine);

    const MinFaceSize m_rule;
    const int m_held;
    std::mutex m_lock;
    // Told when a picture is ready, one is added or taken, or the batch goes.
    std::condition_variable m_changed;
    std::vector<Faces::PictureMaker> m_makers;
    std::vector<Result> m_results;
    int m_started = 0;
    int m_taken = 0;
    bool m_stopped = false;
    QThreadPool m_pool;
};
