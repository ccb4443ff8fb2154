#include "engine/RandomWalkComposer.h"

#include "Bounds.h"
#include "engine/Random.h"
#include "engine/Scales.h"

namespace engine {

RandomWalkComposer::RandomWalkComposer() : Composer(MethodId::RandomWalk) {}

void RandomWalkComposer::setLowOctave(int octave) { lowOctave = octave; }
void RandomWalkComposer::setHighOctave(int octave) { highOctave = octave; }

void RandomWalkComposer::updatePitches() { pitchList = scalePitchList(scaleIndex, lowOctave, highOctave); }

FigureSequence RandomWalkComposer::compose() {
    FigureSequence figures;
    const float bar = getBarDuration();

    if (startOctave == -1) {
        const float octave = static_cast<float>(lowOctave) +
                             randomUnit() * static_cast<float>(static_cast<long long>(highOctave) - lowOctave);
        startOctave = bounds::truncToInt(octave);
    }
    // A step longer than a beat, or one of no length, becomes the beat.
    if (!isFigureCode(stepFigure) || figureValue(stepFigure) > figureValue(beatFigure)) stepFigure = beatFigure;

    updatePitches();
    const int n = static_cast<int>(pitchList.size());
    const float step = figureValue(stepFigure);
    // No pitches, or a beat figure of no length, leave nothing to walk.
    if (n == 0 || !(step > 0.0f)) return withCountLogged(std::move(figures));

    int index = n / 2;
    bool first = true;
    for (int b = 0; b < stems && bar > 0.0f; ++b) {
        float sum = 0.0f;
        do {
            if (!first) {
                index += randomBool() ? 1 : -1;
                if (index == n) index = n - 2;  // reflect at the top
                if (index == -1) index = 1;     // and at the bottom
                index = std::clamp(index, 0, n - 1);  // a one-pitch list stays put
            }
            first = false;
            figures.push_back(makeNote(stepFigure, pitchList[static_cast<size_t>(index)], 50));
            sum += step;
        } while (sum < bar);
    }
    return withCountLogged(std::move(figures));
}

} // namespace engine
