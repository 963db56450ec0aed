#pragma once

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

// Where the crash tests kill a run of changes of a file: every change once before it and once
// in the middle of it, then random points (change, part of that change done) up to runs in all.
inline std::vector<std::pair<int, double>> KillSchedule(int changes, std::size_t runs, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> part(0.01, 0.99);
    std::vector<std::pair<int, double>> points;
    for (int i = 0; i < changes; ++i) {
        points.emplace_back(i, 0.0);
        points.emplace_back(i, part(random));
    }
    while (points.size() < runs)
        points.emplace_back(std::uniform_int_distribution<int>(0, changes - 1)(random), part(random));
    return points;
}
