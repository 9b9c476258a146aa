#pragma once
// How a benchmark's repeated timings spread: the typical one and the worst one,
// the worst measured against one frame of a 60 Hz display.

#include <algorithm>
#include <vector>

/** The median and the largest of a set of figures. */
struct Spread {
    double median = 0;
    double max = 0;
};

/** The median and the largest of @p figures (zero for none). */
inline Spread SpreadOf(std::vector<double> figures)
{
    if (figures.empty())
        return {};
    std::sort(figures.begin(), figures.end());
    const size_t n = figures.size();
    return {n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2, figures.back()};
}

/** One frame of a 60 Hz display, in milliseconds. */
inline constexpr double FrameMs = 16.0;
