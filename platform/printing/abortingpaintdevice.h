#pragma once

#include <QPaintDevice>

#include <chrono>
#include <functional>
#include <memory>

class QPainter;

namespace printing {

// Asked between the draw calls of a page whether printing goes on: false cancels the page.
using AbortProc = std::function<bool()>;

// A paint device that hands every draw to a painter of the printer's, asking the abort
// procedure in between (at most once an interval), so that a long page can be cancelled
// while it is drawn. After the procedure cancels, the draws of the page are dropped.
class AbortingPaintDevice final : public QPaintDevice {
public:
    explicit AbortingPaintDevice(QPainter& target);
    ~AbortingPaintDevice() override;
    AbortingPaintDevice(const AbortingPaintDevice&) = delete;
    AbortingPaintDevice& operator=(const AbortingPaintDevice&) = delete;

    void SetAbortProc(AbortProc proc, std::chrono::milliseconds interval);
    // Whether the procedure cancelled the page drawn since the last call; clears it.
    bool TakeCancelled();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QPainter& m_target;
    std::unique_ptr<Engine> m_engine;
};

} // namespace printing
