#pragma once
// Helpers shared by the engine tests: a console sink that keeps its lines, a
// fixed seed clock, a distribution that plays back given values, and a plain
// description of a sequence for comparisons.

#include "engine/ConsoleLog.h"
#include "engine/Distribution.h"
#include "engine/Figure.h"
#include "engine/Random.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace engine::testing {

// Collects every console line while it lives.
class ConsoleLines {
public:
    ConsoleLines() {
        setConsoleSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~ConsoleLines() { setConsoleSink({}); }
    ConsoleLines(const ConsoleLines&) = delete;
    ConsoleLines& operator=(const ConsoleLines&) = delete;

    std::vector<std::string> lines;
};

// Makes the seed clock read `seconds` while it lives.
class FixedSeedClock {
public:
    explicit FixedSeedClock(std::int64_t seconds) { setSeedClock([seconds] { return seconds; }); }
    ~FixedSeedClock() { setSeedClock({}); }
    FixedSeedClock(const FixedSeedClock&) = delete;
    FixedSeedClock& operator=(const FixedSeedClock&) = delete;
};

// Returns the given values in turn, then starts over.
class ScriptedDistribution final : public Distribution {
public:
    explicit ScriptedDistribution(std::vector<float> values) : values_(std::move(values)) {}
    float sample() const override {
        ++draws;
        return values_[(draws - 1) % values_.size()];
    }
    mutable size_t draws = 0;

private:
    std::vector<float> values_;
};

// (is a rest, code, pitch, velocity) of each figure, for comparing
// sequences by value.
using FigureFacts = std::tuple<bool, int, int, int>;

inline std::vector<FigureFacts> factsOf(const FigureSequence& figures) {
    std::vector<FigureFacts> facts;
    for (const auto& f : figures) {
        const Note* note = f->asNote();
        facts.emplace_back(f->isSilence, f->figureCode, note ? note->pitch : -1, note ? note->velocity : -1);
    }
    return facts;
}

inline std::vector<int> pitchesOf(const FigureSequence& figures) {
    std::vector<int> pitches;
    for (const auto& f : figures)
        if (const Note* note = f->asNote()) pitches.push_back(note->pitch);
    return pitches;
}

inline std::vector<int> codesOf(const FigureSequence& figures) {
    std::vector<int> codes;
    for (const auto& f : figures) codes.push_back(f->figureCode);
    return codes;
}

inline double totalLength(const FigureSequence& figures) {
    double sum = 0.0;
    for (const auto& f : figures) sum += f->wholeNoteValue;
    return sum;
}

} // namespace engine::testing
