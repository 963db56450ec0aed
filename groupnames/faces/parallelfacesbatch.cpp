/*
 * Works through a list of images on a private thread pool with one worker per engine. Each worker
 * claims the next index under the lock, runs its engine unlocked and stores the outcome in the
 * slot of that index, so results may finish in any order while next() hands them out in image
 * order.
 */
#include "groupnames/faces/parallelfacesbatch.h"

#include <QtConcurrent>

#include <algorithm>

ParallelFacesBatch::ParallelFacesBatch(const std::vector<Faces*>& engines, const QList<QImage>& images,
                                       const MinFaceSize& rule)
    : m_images(images), m_rule(rule), m_results(static_cast<std::size_t>(images.size()))
{
    // With no engines the limit is still 1.
    m_pool.setMaxThreadCount(std::max(static_cast<int>(engines.size()), 1));
    for (Faces* engine : engines)
        QtConcurrent::run(&m_pool, [this, engine] { work(engine); });
}

ParallelFacesBatch::~ParallelFacesBatch()
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_stopped = true;
    }
    m_pool.waitForDone();
}

void ParallelFacesBatch::work(Faces* engine)
{
    for (;;) {
        int index = 0;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            if (m_stopped || m_started == m_images.size())
                return;
            index = m_started++;
        }
        Result result;
        try {
            result.faces = engine->process(m_images.at(index), m_rule);
        } catch (...) {
            // An exception is kept with its image and reaches the caller only when next() takes
            // that image; the worker goes on to the next one.
            result.failure = std::current_exception();
        }
        result.ready = true;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_results[std::size_t(index)] = std::move(result);
        }
        m_ready.notify_all();
    }
}

QList<Face> ParallelFacesBatch::next()
{
    std::unique_lock<std::mutex> hold(m_lock);
    // Taking more results than there are images makes at() throw std::out_of_range. The reference
    // stays valid during the wait because the vector is never resized.
    Result& result = m_results.at(std::size_t(m_taken++));
    m_ready.wait(hold, [&result] { return result.ready; });
    if (result.failure)
        std::rethrow_exception(result.failure);
    return std::move(result.faces);
}
