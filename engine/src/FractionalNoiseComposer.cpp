#include "engine/FractionalNoiseComposer.h"

#include "Bounds.h"
#include "DrawLimits.h"
#include "engine/PowerLawNoise.h"
#include "engine/Scales.h"
#include "engine/Series.h"

namespace engine {

namespace {

constexpr int durationSeriesLength = 500;
constexpr int pitchSeriesLength = 400;

// A noise series read one value at a time. When it runs out, the next values
// come from a fresh series of the same length, drawn from the seed where the
// previous one left it, so the reader never goes past an end.
class NoiseReader {
public:
    NoiseReader(const FractionalNoiseComposer& composer, int length, int seed)
        : composer_(composer), length_(length), seed_(seed) {}

    float next() {
        if (position_ == values_.size()) {
            values_ = composer_.noiseSeries(length_, seed_);
            position_ = 0;
        }
        return values_[position_++];
    }

private:
    const FractionalNoiseComposer& composer_;
    int length_;
    int seed_;
    std::vector<float> values_;
    size_t position_ = 0;
};

// trunc(12 * value), computed in float like the value: a code 0..12.
FigureCode codeFromNoise(float value) {
    const float scaled = 12.0f * value;
    return static_cast<FigureCode>(bounds::index(scaled, soundingFigureCount));
}

// trunc((size - 1) * value), computed in float: an index into the list.
size_t placeFromNoise(float value, size_t size) {
    const float scaled = static_cast<float>(size - 1) * value;
    return bounds::index(scaled, size);
}

} // namespace

FractionalNoiseComposer::FractionalNoiseComposer() : Composer(MethodId::FractionalNoise) { updatePitches(); }

void FractionalNoiseComposer::updatePitches() { pitchList = scalePitchList(scaleIndex, lowOctave, highOctave); }

std::vector<float> FractionalNoiseComposer::noiseSeries(int n) const {
    int seed = noiseSeedFromClock();
    return noiseSeries(n, seed);
}

std::vector<float> FractionalNoiseComposer::noiseSeries(int n, int& seed) const {
    const std::vector<double> raw = powerLawNoise(n, 1.0, static_cast<double>(alpha), seed);
    std::vector<float> values(raw.begin(), raw.end());
    return normalizeSeries(values);
}

FigureSequence FractionalNoiseComposer::compose() {
    FigureSequence figures;
    const float bar = getBarDuration();
    const int root = scaleRow(scaleIndex)[0];

    // Only NotAFigure means "from the noise"; any other value is fixed, and
    // one that is no figure (of no length) gives the bar's own figure.
    const bool durationsFromNoise = fixedDuration == figure::NotAFigure;
    const bool pitchesFromNoise = fixedPitch == -1;
    // Nothing to pick pitches from: an empty composition.
    if (pitchesFromNoise && pitchList.empty()) return withCountLogged(std::move(figures));

    // Both series start from the same seed, so the pitch series follows the
    // beginning of the duration series.
    const int seed = noiseSeedFromClock();
    NoiseReader durations(*this, durationSeriesLength, seed);
    NoiseReader pitches(*this, pitchSeriesLength, seed);

    const FigureCode fixedCode = durationsFromNoise ? figure::NotAFigure : fixedFigureWithinBar(fixedDuration);
    const float fixedLength = figureValue(fixedCode);

    for (int b = 0; b < stems && bar > 0.0f; ++b) {
        float elapsed = 0.0f;
        while (elapsed < bar) {
            FigureCode code;
            if (durationsFromNoise) {
                code = codeFromNoise(durations.next());
                for (int redraw = 0; elapsed + figureValue(code) > bar; ++redraw) {
                    if (redraw == draws::maxRedraws) {
                        // The remainder's own figure, or the next longer one.
                        code = figureFromValue(bar - elapsed);
                        durations.next();
                        break;
                    }
                    code = codeFromNoise(durations.next());
                }
                elapsed += figureValue(code);
            } else {
                code = fixedCode;
                elapsed += fixedLength;
            }

            int pitch = fixedPitch;
            if (pitchesFromNoise) {
                const int listed = pitchList[placeFromNoise(pitches.next(), pitchList.size())];
                pitch = bounds::betweenRoots(listed, root, lowOctave, highOctave);
            }
            figures.push_back(makeNote(code, pitch, 50));
        }
    }
    return withCountLogged(std::move(figures));
}

} // namespace engine
