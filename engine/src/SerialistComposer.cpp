/*
 * Composes a serial piece from three twelve-entry tables: pitches for classes, figure codes for
 * rhythm, and the series. The constructor fills them in counting order, and setters replace them
 * only with vectors of exactly twelve entries. compose builds the prime row from the series,
 * appends it once unchanged, and then appends one section per added SMethod, each applied to that
 * prime row. It then turns each note's class into the melodic table's pitch.
 */
#include "engine/SerialistComposer.h"

#include "Bounds.h"

#include <numeric>
#include <unordered_set>

namespace engine {

namespace {
constexpr size_t tableSize = 12;

std::vector<int> countingFrom(int first) {
    std::vector<int> table(tableSize);
    std::iota(table.begin(), table.end(), first);
    return table;
}
} // namespace

// The defaults give pitches 60 to 71, codes 0 to 11 and the series 0 to 11 in order.
SerialistComposer::SerialistComposer()
    : Composer(MethodId::Serialism),
      melodicClasses_(countingFrom(60)),
      rhythmicClasses_(countingFrom(0)),
      series_(countingFrom(0)) {}

// A vector of any other length is ignored, so lookups by class 0..11 stay in range.
void SerialistComposer::setMelodicClasses(const std::vector<int>& classes) {
    if (classes.size() == tableSize) melodicClasses_ = classes;
}

void SerialistComposer::setRhythmicClasses(const std::vector<int>& classes) {
    if (classes.size() == tableSize) rhythmicClasses_ = classes;
}

void SerialistComposer::setSeries(const std::vector<int>& series) {
    if (series.size() == tableSize) series_ = series;
}

void SerialistComposer::addSMethod(std::unique_ptr<SMethod> method) {
    if (method) sMethods.push_back(std::move(method));
}

FigureSequence SerialistComposer::compose() {
    // The prime row: pitch classes in the notes' pitch field for now.
    FigureSequence row;
    row.reserve(tableSize);
    for (size_t i = 0; i < tableSize; ++i) {
        // A series entry outside 0..11 is read modulo 12.
        const auto entry = static_cast<size_t>(bounds::pitchClass(series_[i]));
        // With a fixed pitch, every note gets class 0 and so sounds melodicClasses_[0], and the
        // series chooses only the rhythm.
        if (useFixedPitch) row.push_back(makeNote(rhythmicClasses_[entry], 0, 50));
        else row.push_back(makeNote(useFixedRhythm ? figure::Quarter : rhythmicClasses_[entry], static_cast<int>(entry), 50));
    }

    FigureSequence figures = RepetitionSMethod(affects::Both).apply(row);
    for (const auto& method : sMethods) {
        if (!method) continue;
        const FigureSequence section = method->apply(row);  // always the prime row
        figures.insert(figures.end(), section.begin(), section.end());
    }

    // Classes become pitches, each note once even where it stands twice.
    std::unordered_set<const Figure*> mapped;
    for (const auto& figure : figures) {
        // Sections can share figures, since repetition returns the row's own pointers. Skipping
        // figures already mapped keeps a pitch from being looked up twice, which would change it
        // when the melodic table holds values in 0..11.
        if (!figure || !mapped.insert(figure.get()).second) continue;
        // Rests and pitches outside 0..11 pass through unchanged.
        if (Note* note = figure->asNote(); note && note->pitch >= 0 && note->pitch < 12)
            note->pitch = melodicClasses_[static_cast<size_t>(note->pitch)];
    }
    return withCountLogged(std::move(figures));
}

} // namespace engine
