#include "engine/IndependentStochasticComposer.h"

#include "Bounds.h"
#include "DrawLimits.h"
#include "engine/Distribution.h"
#include "engine/Random.h"
#include "engine/Scales.h"

#include <iostream>

namespace engine {

namespace {

float draw(const Distribution* distribution) {
    return distribution ? distribution->sample() : static_cast<float>(uniformDraw());
}

// The draws are scaled in float, the precision they come in: a draw of
// 0.29 scales to 29, where the same product in double would give 28.99...

// trunc(value * 12): codes 0..11 for [0, 1), 12 for 1; anything larger is
// no figure (NotAFigure, of length 0).
FigureCode drawnCode(const Distribution* distribution) {
    const float scaled = draw(distribution) * 12.0f;
    return static_cast<FigureCode>(bounds::index(scaled, figureCodeCount));
}

// trunc(value * count), kept inside a row of `count` entries.
size_t degreeFrom(float value, size_t count) {
    const float scaled = value * static_cast<float>(count);
    return bounds::index(scaled, count);
}

// The longest figure no longer than `room` whole notes.
FigureCode longestFigureWithin(float room) {
    for (FigureCode code = 0; code < soundingFigureCount; ++code)
        if (figureValue(code) <= room) return code;
    return figure::NotAFigure;
}

// trunc(value * (high - low) + low), kept within the octave range (a value
// above 1 would climb past highOctave) and within the MIDI octaves.
int octaveFrom(float value, int lowOctave, int highOctave) {
    const float octave = value * static_cast<float>(static_cast<long long>(highOctave) - lowOctave) +
                         static_cast<float>(lowOctave);
    const int inRange = bounds::clampInt(bounds::truncToInt(octave), std::min(lowOctave, highOctave),
                                         std::max(lowOctave, highOctave));
    return std::clamp(inRange, lowestMidiOctave, highestMidiOctave);
}

int velocityFrom(float value) {
    const float scaled = value * 100.0f;
    return bounds::clampInt(bounds::truncToInt(scaled), 0, 127);
}

} // namespace

IndependentStochasticComposer::IndependentStochasticComposer(Distribution* distribution)
    : Composer(MethodId::IndependentStochastic),
      pitchDistribution(distribution),
      durationDistribution(distribution),
      noteSilenceDistribution(distribution) {}

void IndependentStochasticComposer::setFixedPitch(int pitch) {
    fixedPitch = pitch;
    std::cout << "fixedPitch = " << pitch << std::endl;
}

void IndependentStochasticComposer::setFixedDuration(int code) {
    fixedDuration = code;
    std::cout << "fixedDuration = " << code << std::endl;
}

FigureSequence IndependentStochasticComposer::compose() {
    if (figureCount < 0) return withCountLogged({});
    return withCountLogged(figureCount > 0 ? composeCounted() : composeBars());
}

FigureSequence IndependentStochasticComposer::composeCounted() const {
    FigureSequence figures;
    const float bar = getBarDuration();
    const auto row = scaleRow(scaleIndex);
    for (int n = 0; n < figureCount; ++n) {
        const float x = draw(noteSilenceDistribution);
        FigureCode code = drawnCode(durationDistribution);
        for (int redraw = 0; figureValue(code) > bar; ++redraw) {
            if (redraw == draws::maxRedraws) {
                code = figureFromValue(bar);
                if (figureValue(code) > bar) code = longestFigureWithin(bar);
                break;
            }
            code = drawnCode(durationDistribution);
        }
        if (x <= 0.5f) {
            // Degrees run over seven entries whatever the row's length.
            const float degreeDraw = draw(pitchDistribution) * 7.0f;
            const auto degree = bounds::index(degreeDraw, row.size());
            const int octave = octaveFrom(draw(pitchDistribution), lowOctave, highOctave);
            const int pitch = pitchOf(row[degree], octave);
            const int velocity = velocityFrom(draw(pitchDistribution));
            figures.push_back(makeNote(code, pitch, velocity));
        } else {
            figures.push_back(makeSilence(code));
        }
    }
    return figures;
}

FigureCode IndependentStochasticComposer::drawnCodeWithin(float elapsed, float bar) const {
    FigureCode code = drawnCode(durationDistribution);
    if (elapsed + figureValue(code) <= bar) return code;
    const float rest = bar - elapsed;
    bool fits = false;
    for (int redraw = 0; redraw < draws::maxRedraws && !fits; ++redraw) {
        code = drawnCode(durationDistribution);
        fits = elapsed + figureValue(code) <= bar;
    }
    if (!fits) {
        code = figureFromValue(rest);
        fits = elapsed + figureValue(code) <= bar;
    }
    for (int more = 0; !fits && more < draws::maxFreeDraws; ++more) {
        code = drawnCode(durationDistribution);
        fits = elapsed + figureValue(code) <= bar;
    }
    if (!fits) code = longestFigureWithin(rest);
    return code;
}

FigureSequence IndependentStochasticComposer::composeBars() const {
    FigureSequence figures;
    const float bar = getBarDuration();
    const auto row = scaleRow(scaleIndex);

    // A fixed duration that is no figure counts as not fixed.
    const bool durationFixed = isFigureCode(fixedDuration);
    const FigureCode fixedCode = durationFixed ? fixedFigureWithinBar(fixedDuration) : figure::NotAFigure;
    const float fixedLength = figureValue(fixedCode);

    for (int b = 0; b < stems && bar > 0.0f; ++b) {
        float elapsed = 0.0f;
        int emptyFigures = 0;  // figures of no length in this bar
        while (elapsed < bar) {
            bool isNote;
            if (silenceMode == 2) isNote = draw(noteSilenceDistribution) <= 0.5f;
            else isNote = silenceMode == 0;

            FigureCode code;
            if (durationFixed) {
                // No test against the rest of the bar: the last figure may
                // reach past its end.
                code = fixedCode;
                elapsed += fixedLength;
            } else {
                code = drawnCodeWithin(elapsed, bar);
                // A draw beyond the figures (a Cauchy value above 13/12) is a
                // figure of no length, which always fits; a distribution that
                // gives nothing else would never end the bar.
                if (figureValue(code) <= 0.0f && ++emptyFigures > draws::maxFreeDraws) {
                    code = longestFigureWithin(bar - elapsed);
                    if (!(figureValue(code) > 0.0f)) elapsed = bar;
                }
                elapsed += figureValue(code);
            }

            if (!isNote) {
                figures.push_back(makeSilence(code));
                continue;
            }
            const auto degree = degreeFrom(draw(pitchDistribution), row.size());
            const float v = draw(pitchDistribution);
            const int pitch = fixedPitch == -1 ? pitchOf(row[degree], octaveFrom(v, lowOctave, highOctave)) : fixedPitch;
            const int velocity = velocityFrom(draw(pitchDistribution));
            figures.push_back(makeNote(code, pitch, velocity));
        }
    }
    return figures;
}

} // namespace engine
