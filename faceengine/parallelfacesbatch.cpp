/*
 * Worker threads claim pictures in the order added, make and process them without the lock, and
 * store each result in the slot of its index, from which next takes them in the same order. The
 * maker and result vectors grow together; m_started counts the claimed pictures and m_taken the
 * handed-out ones, all under m_lock. Workers and caller wait on one condition variable, which is
 * why changes notify all.
 */
#include "faceengine/parallelfacesbatch.h"

#include <QtConcurrent>

#include <algorithm>
#include <chrono>

ParallelFacesBatch::ParallelFacesBatch(const std::vector<Faces*>& engines, const MinFaceSize& rule, int held)
    : m_rule(rule), m_held(std::max(held, 1))
{
    // A worker keeps its thread until the batch goes, so each engine needs a thread of its own to
    // start.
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
    m_changed.notify_all();
    m_pool.waitForDone();
}

void ParallelFacesBatch::add(Faces::PictureMaker maker)
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_makers.push_back(std::move(maker));
        m_results.emplace_back();
    }
    m_changed.notify_all();
}

void ParallelFacesBatch::work(Faces* engine)
{
    for (;;) {
        int index = 0;
        Faces::PictureMaker maker;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_changed.wait(hold, [this] {
                // With m_held 2 and none taken, pictures 0 and 1 start; picture 2 waits until next
                // raises m_taken to 1.
                return m_stopped || (m_started < static_cast<int>(m_makers.size()) && m_started - m_taken < m_held);
            });
            if (m_stopped)
                return;
            index = m_started++;
            maker = std::move(m_makers[std::size_t(index)]);
        }
        Result result;
        try {
            result.found.picture = maker();
            result.found.faces = engine->process(result.found.picture, m_rule);
        } catch (...) {
            result.failure = std::current_exception();
        }
        result.ready = true;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            // Looked up by index only now, since add may have moved the vector's storage during
            // the processing.
            m_results[std::size_t(index)] = std::move(result);
        }
        m_changed.notify_all();
    }
}

Faces::PictureFaces ParallelFacesBatch::next()
{
    std::unique_lock<std::mutex> hold(m_lock);
    const std::size_t index = std::size_t(m_taken);
    // With no picture left to take, at throws std::out_of_range instead of waiting for ever.
    m_changed.wait(hold, [this, index] { return m_results.at(index).ready; });
    Result result = std::move(m_results[index]);
    m_results[index] = Result();
    // Counted even when the picture failed, so the call after a rethrow moves on to the next
    // picture.
    ++m_taken;
    hold.unlock();
    // Taking one leaves room for another picture to be made.
    m_changed.notify_all();
    if (result.failure)
        std::rethrow_exception(result.failure);
    return std::move(result.found);
}

bool ParallelFacesBatch::ready(int milliseconds)
{
    std::unique_lock<std::mutex> hold(m_lock);
    const std::size_t index = std::size_t(m_taken);
    if (index >= m_results.size())
        return false;
    return m_changed.wait_for(hold, std::chrono::milliseconds(std::max(milliseconds, 0)),
                              [this, index] { return m_results[index].ready; });
}
