/*
 * Implements notes and silences, and converts between figure codes, lengths in whole notes and
 * MIDI tick counts. The codes index three parallel tables of lengths, quarter-note units and tick
 * tolerances. Codes outside the known range are treated as NotAFigure, which has no length.
 * makeNote and makeSilence hand out shared pointers, and asNote tells the two kinds apart.
 */
#include "engine/Figure.h"

#include <cmath>

namespace engine {

namespace {

// Length of each sounding code in whole notes, in code order.
constexpr std::array<float, soundingFigureCount> lengths = {
    1.5f, 1.0f, 0.75f, 0.5f, 0.375f, 0.25f, 0.1875f,
    0.125f, 0.09375f, 0.0625f, 0.046875f, 0.03125f, 0.015625f};

// Length of each sounding code in quarter notes, in code order.
constexpr std::array<double, soundingFigureCount> quarterUnits = {
    6, 4, 3, 2, 1.5, 1, 0.75, 0.5, 0.375, 0.25, 0.1875, 0.125, 0.0625};

// How far a MIDI length may stray from each figure and still count as it.
constexpr std::array<double, soundingFigureCount> tickTolerance = {
    0.5, 0.5, 0.3, 0.25, 0.2, 0.15, 0.1, 0.1, 0.02, 0.05, 0.012, 0.01, 0.005};

FigureCode normalisedCode(FigureCode code) {
    // Codes below 0 or at or past figureCodeCount collapse to NotAFigure, so name() only indexes
    // figureNames with known codes.
    return (code >= 0 && code < figureCodeCount) ? code : figure::NotAFigure;
}

} // namespace

Figure::Figure(FigureCode code)
    : wholeNoteValue(figureValue(normalisedCode(code))), figureCode(normalisedCode(code)) {}

void Figure::init() {}

std::string_view Figure::name() const { return figureNames[static_cast<size_t>(normalisedCode(figureCode))]; }

// isSilence is tested first, so a silence never reaches the cast.
Note* Figure::asNote() { return isSilence ? nullptr : dynamic_cast<Note*>(this); }
const Note* Figure::asNote() const { return isSilence ? nullptr : dynamic_cast<const Note*>(this); }

Note::Note(FigureCode code, int pitch_, int velocity_) : Figure(code), pitch(pitch_), velocity(velocity_) {
    isSilence = false;
}

std::string Note::toString() const {
    return "Note " + std::string(name()) + " Pitch " + std::to_string(pitch) + " Velocity " +
           std::to_string(velocity) + "\n";
}

Silence::Silence(FigureCode code) : Figure(code) { isSilence = true; }

std::string Silence::toString() const { return "Silence " + std::string(name()); }

std::shared_ptr<Note> makeNote(FigureCode code, int pitch, int velocity) {
    return std::make_shared<Note>(code, pitch, velocity);
}

std::shared_ptr<Silence> makeSilence(FigureCode code) { return std::make_shared<Silence>(code); }

float figureValue(int code) { return isFigureCode(code) ? lengths[static_cast<size_t>(code)] : 0.0f; }

FigureCode figureFromValue(float x) {
    for (int code = 0; code < soundingFigureCount; ++code)
        if (x == lengths[static_cast<size_t>(code)]) return code;
    // The shortest figure longer than x; DWhole for anything above a whole.
    for (int code = 0; code < soundingFigureCount - 1; ++code)
        if (x > lengths[static_cast<size_t>(code) + 1]) return code;
    // Reached only when x matches no length exactly and is no longer than the shortest figure,
    // such as 0.01, or when x is NaN; x = 0.3 instead stops at code 4, of length 0.375.
    return figure::NotAFigure;
}

FigureCode figureFromTicks(int ticksPerQuarter, int ticks) {
    if (ticksPerQuarter == 0) return figure::NotAFigure;
    // The length in quarter notes: 720 ticks at 480 per quarter gives 1.5, an exact match for code
    // 4.
    const double r = static_cast<double>(ticks) / static_cast<double>(ticksPerQuarter);
    for (int code = 0; code < soundingFigureCount; ++code)
        if (r == quarterUnits[static_cast<size_t>(code)]) return code;
    // Otherwise the first code in table order within its tolerance wins; 470 ticks at 480 gives
    // about 0.979, within 0.15 of 1, so code 5.
    for (int code = 0; code < soundingFigureCount; ++code) {
        const auto i = static_cast<size_t>(code);
        if (std::fabs(r - quarterUnits[i]) < tickTolerance[i]) return code;
    }
    return figure::NotAFigure;
}

int figureTicks(int ticksPerQuarter, int code) {
    if (!isFigureCode(code)) return 0;
    const double ticks = static_cast<double>(ticksPerQuarter) * quarterUnits[static_cast<size_t>(code)];
    // Saturate rather than overflow for absurd divisions.
    if (ticks >= 2147483647.0) return 2147483647;
    if (ticks <= -2147483648.0) return -2147483647 - 1;
    // The cast truncates toward zero, so a tick count that is not whole loses its fraction.
    return static_cast<int>(ticks);
}

} // namespace engine
