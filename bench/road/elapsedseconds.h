#pragma once

#include <QElapsedTimer>

// The seconds the body takes.
template <class Body>
double ElapsedSeconds(Body body)
{
    QElapsedTimer timer;
    timer.start();
    body();
    return timer.nsecsElapsed() * 1e-9;
}
