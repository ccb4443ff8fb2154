/*
 * Applies the serial transformations to a twelve-tone row of figures. Each apply except repetition
 * and retrograde inversion goes through transformed. It reads each figure as an Element, then
 * takes the pitch class and figure code from a source element chosen by position. It maps them
 * with a change function and builds a figure from the result. Whether pitch classes, figure codes
 * or both are changed follows the method's affectsPitches and affectsRhythm. Retrograde inversion
 * runs retrograde and then inversion with the same affects.
 */
#include "engine/SerialMethods.h"

#include "Bounds.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

constexpr size_t rowLength = 12;

// What a transformation reads of one row element.
struct Element {
    int pitchClass = 0;
    FigureCode code = figure::NotAFigure;
    int velocity = 0;
    bool isRest = false;
};

Element elementOf(const std::shared_ptr<Figure>& figure) {
    Element e;
    // A null figure reads as a note of class 0 with no figure code and velocity 0.
    if (!figure) return e;
    e.code = figure->figureCode;
    if (const Note* note = figure->asNote()) {
        e.pitchClass = note->pitch;
        e.velocity = note->velocity;
    } else {
        e.isRest = true;
    }
    return e;
}

std::shared_ptr<Figure> figureOf(const Element& e) {
    if (e.isRest) return makeSilence(e.code);
    return makeNote(e.code, e.pitchClass, e.velocity);
}

// Builds the new element k from the row: `source(k)` says which element's
// class and code it starts from, `change(x)` maps each value the method
// affects (the value of the other kind stays the element's own).
FigureSequence transformed(const FigureSequence& row, const SMethod& method,
                           const std::function<size_t(size_t, size_t)>& source,
                           const std::function<int(long long)>& change) {
    // Only the first twelve figures are used, so a longer row loses its tail and a shorter row
    // gives a shorter result.
    const size_t n = std::min(row.size(), rowLength);
    FigureSequence out;
    out.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        const Element own = elementOf(row[k]);
        const Element from = elementOf(row[source(k, n)]);
        // Velocity and the rest flag always stay those of the element at k. In a retrograde, a
        // rest at position 0 stays a rest even when element 11 is a note.
        Element e = own;
        e.pitchClass = method.affectsPitches() ? change(from.pitchClass) : own.pitchClass;
        // The same change is applied to figure codes, so a code is shifted or inverted as if it
        // were a pitch class.
        e.code = method.affectsRhythm() ? change(from.code) : own.code;
        out.push_back(figureOf(e));
    }
    return out;
}

size_t sameElement(size_t k, size_t) { return k; }
// With n of 12, element 0 takes its class and code from element 11.
size_t mirroredElement(size_t k, size_t n) { return n - 1 - k; }
int unchanged(long long x) { return static_cast<int>(x); }
// For example, class 3 becomes 12 - 3 = 9.
int inverted(long long x) { return bounds::pitchClass(12 - x); }

} // namespace

FigureSequence RepetitionSMethod::apply(FigureSequence row) const { return row; }

FigureSequence TransposeSMethod::apply(FigureSequence row) const {
    // The step count is widened so that x + by is added in long long.
    const long long by = steps;
    return transformed(row, *this, sameElement, [by](long long x) { return bounds::pitchClass(x + by); });
}

FigureSequence InvertSMethod::apply(FigureSequence row) const {
    return transformed(row, *this, sameElement, inverted);
}

FigureSequence RetrogradeSMethod::apply(FigureSequence row) const {
    return transformed(row, *this, mirroredElement, unchanged);
}

FigureSequence RetrogradeInversionSMethod::apply(FigureSequence row) const {
    const RetrogradeSMethod retrograde(affects);
    const InvertSMethod inversion(affects);
    return inversion.apply(retrograde.apply(std::move(row)));
}

} // namespace engine
