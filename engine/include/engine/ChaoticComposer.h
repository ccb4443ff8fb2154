#pragma once
// "Chaotic Response": iterates one of four small maps and turns each step
// into a note: x picks the place in the scale's pitch list and, for the
// two-dimensional Henon map, y picks the figure. Exactly `iterations` notes,
// velocity 50, no rests, no bars. No randomness: the result depends only on
// the parameters.

#include "engine/Composer.h"

#include <vector>

namespace engine {

// The maps mapType chooses from. The values are not the positions of the
// maps in the GUI's "CRFunction" radio.
enum class ChaoticMap : int {
    Logistic = 0,    // "Logistic Map (1D)":   x' = A x (1 - x)
    Henon = 1,       // "Henon Map (2D)":      x' = 1 - A x^2 + y, y' = B x
    Mandelbrot = 2,  // "Mandelbrot Set (1D)": x' = x^2 + A
    Tent = 3,        // "Tent Map (1D)":       x' = A x below 0.5, A (1 - x) from 0.5
};

class ChaoticComposer final : public Composer {
public:
    ChaoticComposer();

    // Builds the series of the chosen map into xSeries (and ySeries) and
    // makes one note per step. A mapType that is none of the four maps
    // composes nothing.
    FigureSequence compose() override;

    // pitchList = the scale's pitches over the octave range (Scales.h). The
    // GUI calls it after changing scaleIndex, lowOctave or highOctave.
    void updatePitches();

    // `count` values of the orbit (just the start value when count is below
    // 2), each computed in float from the one before, scaled into [0, 1]
    // with normalizeSeries and stored in the destination.
    static void logisticMap(float x0, float a, int count, std::vector<float>& xs);
    static void henonMap(float x0, float y0, float a, float b, int count, std::vector<float>& xs, std::vector<float>& ys);
    static void tentMap(float x0, float a, int count, std::vector<float>& xs);
    static void mandelbrotMap(float x0, float a, int count, std::vector<float>& xs);

    ChaoticMap mapType = ChaoticMap::Logistic;
    FigureCode fixedDuration;  // the figure of every note of a one-dimensional map; starts at beatFigure
    float x0 = 0.1f;
    float y0 = 0.1f;
    float paramA = 1.0f;  // r, a, c or mu of the chosen map
    float paramB = 0.3f;  // b of the Henon map
    int scaleIndex = 0;
    int lowOctave = 1;
    int highOctave = 6;
    int iterations = 10;  // notes per compose (GUI "Iterations", 1 to 1000)
    std::vector<int> pitchList;
    std::vector<float> xSeries;  // the scaled x values of the last compose
    std::vector<float> ySeries;  // the scaled y values (Henon only)
};

} // namespace engine
