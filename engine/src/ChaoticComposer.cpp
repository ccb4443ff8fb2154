/*
 * Builds a melody from the orbit of one of four iterated maps. compose clears both stored series
 * and lets the chosen map method iterate from x0 (and y0 for Hénon), rescaling the orbit through
 * normalizeSeries. It then reads the series step by step. Each x value places a pitch within the
 * cached pitchList. A y value, present only for Hénon, picks the figure code; without one,
 * fixedDuration is used. pitchList is filled only by updatePitches, so that must run again after
 * the scale or octaves change.
 */
#include "engine/ChaoticComposer.h"

#include "Bounds.h"
#include "engine/Scales.h"
#include "engine/Series.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

// The raw orbit of a one-dimensional map.
std::vector<float> orbit(float start, int count, const std::function<float(float)>& next) {
    std::vector<float> values;
    // A count below 1 is raised to 1, so the orbit always holds at least the start value.
    if (count < 1) count = 1;
    values.reserve(static_cast<size_t>(count));
    values.push_back(start);
    // Each value is the map applied to the one before it; the logistic map with a = 4 from 0.5
    // gives 0.5, 1.0, 0.0.
    for (int i = 1; i < count; ++i) values.push_back(next(values.back()));
    return values;
}

} // namespace

ChaoticComposer::ChaoticComposer() : Composer(MethodId::ChaoticResponse), fixedDuration(figure::Quarter) {
    stems = 10;
    updatePitches();
    // The Quarter set in the initializer is replaced by the composer's beatFigure, so notes
    // without a y series take beatFigure.
    fixedDuration = beatFigure;
}

void ChaoticComposer::updatePitches() { pitchList = scalePitchList(scaleIndex, lowOctave, highOctave); }

void ChaoticComposer::logisticMap(float x0, float a, int count, std::vector<float>& xs) {
    xs = normalizeSeries(orbit(x0, count, [a](float x) { return a * x * (1.0f - x); }));
}

void ChaoticComposer::tentMap(float x0, float a, int count, std::vector<float>& xs) {
    xs = normalizeSeries(orbit(x0, count, [a](float x) { return x < 0.5f ? a * x : a * (1.0f - x); }));
}

void ChaoticComposer::mandelbrotMap(float x0, float a, int count, std::vector<float>& xs) {
    xs = normalizeSeries(orbit(x0, count, [a](float x) { return x * x + a; }));
}

void ChaoticComposer::henonMap(float x0, float y0, float a, float b, int count, std::vector<float>& xs,
                               std::vector<float>& ys) {
    if (count < 1) count = 1;
    std::vector<float> rawX{x0};
    std::vector<float> rawY{y0};
    rawX.reserve(static_cast<size_t>(count));
    rawY.reserve(static_cast<size_t>(count));
    for (int i = 1; i < count; ++i) {
        const float x = rawX.back();
        const float y = rawY.back();
        // Both new values come from the previous pair, which is why x and y are read before either
        // is pushed: x' = 1 - a x² + y, y' = b x.
        rawX.push_back(1.0f - a * x * x + y);
        rawY.push_back(b * x);
    }
    xs = normalizeSeries(rawX);
    ys = normalizeSeries(rawY);
}

FigureSequence ChaoticComposer::compose() {
    FigureSequence figures;
    const int root = scaleRow(scaleIndex)[0];

    xSeries.clear();
    ySeries.clear();
    // The series are built for any count (just the start value below 2)
    // and kept for the caller; the notes take the first `iterations` steps.
    switch (mapType) {
    case ChaoticMap::Logistic: logisticMap(x0, paramA, iterations, xSeries); break;
    case ChaoticMap::Henon: henonMap(x0, y0, paramA, paramB, iterations, xSeries, ySeries); break;
    case ChaoticMap::Mandelbrot: mandelbrotMap(x0, paramA, iterations, xSeries); break;
    case ChaoticMap::Tent: tentMap(x0, paramA, iterations, xSeries); break;
    default: break;  // a value outside the four maps
    }

    if (iterations < 1 || pitchList.empty()) return withCountLogged(std::move(figures));
    const size_t notes = std::min(xSeries.size(), static_cast<size_t>(iterations));
    for (size_t k = 0; k < notes; ++k) {
        // Both products are taken in float, the precision of the series.
        const float scaledY = ySeries.empty() ? 0.0f : 12.0f * ySeries[k];
        const FigureCode code = ySeries.empty()
            ? fixedDuration
            : static_cast<FigureCode>(bounds::index(scaledY, soundingFigureCount));
        // A step's x spreads over the list: with 8 pitches, x = 0.5 gives 3.5, which bounds::index
        // turns into a position inside the list.
        const float place = static_cast<float>(pitchList.size() - 1) * xSeries[k];
        const int listed = pitchList[bounds::index(place, pitchList.size())];
        const int pitch = bounds::betweenRoots(listed, root, lowOctave, highOctave);
        figures.push_back(makeNote(code, pitch, 50));
    }
    return withCountLogged(std::move(figures));
}

} // namespace engine
