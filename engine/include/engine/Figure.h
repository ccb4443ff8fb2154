#pragma once
// The musical atom: a figure is a note or a rest of one of thirteen fixed
// lengths. Composers, transformations and the MIDI loader make figures;
// the player, the staff view and the MIDI writer read them.
//
//   FigureCode and its named codes ........ which of the thirteen lengths
//   figureNames ........................... the name of each code
//   Figure, Note, Silence ................. the figure kinds
//   FigureSequence ........................ an ordered list of shared figures
//   figureValue, figureFromValue,
//   figureFromTicks, figureTicks .......... code <-> length conversions
//   lowestPianoPitch, highestPianoPitch ... the range of the piano samples

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// --- Figure codes ---------------------------------------------------------

// A figure code, 0 to 13: it indexes figureNames and fixes the length.
using FigureCode = int;

namespace figure {
inline constexpr FigureCode DWhole = 0;         // 1.5 whole notes
inline constexpr FigureCode Whole = 1;          // 1
inline constexpr FigureCode DHalf = 2;          // 0.75
inline constexpr FigureCode Half = 3;           // 0.5
inline constexpr FigureCode DQuarter = 4;       // 0.375
inline constexpr FigureCode Quarter = 5;        // 0.25
inline constexpr FigureCode DEighth = 6;        // 0.1875
inline constexpr FigureCode Eighth = 7;         // 0.125
inline constexpr FigureCode DSixteenth = 8;     // 0.09375
inline constexpr FigureCode Sixteenth = 9;      // 0.0625
inline constexpr FigureCode DThirtySecond = 10; // 0.046875
inline constexpr FigureCode ThirtySecond = 11;  // 0.03125
inline constexpr FigureCode SixtyFourth = 12;   // 0.015625
// A length that is none of the thirteen (a MIDI note of odd length); as a
// composer parameter it means "not fixed".
inline constexpr FigureCode NotAFigure = 13;
} // namespace figure

inline constexpr int figureCodeCount = 14;  // codes 0..13, NotAFigure included
inline constexpr int soundingFigureCount = 13;  // codes 0..12, the ones with a length

// The names of the codes, in code order.
inline constexpr std::array<std::string_view, figureCodeCount> figureNames = {
    "DWhole",     "Whole",         "DHalf",        "Half",        "DQuarter",
    "Quarter",    "DEighth",       "Eighth",       "DSixteenth",  "Sixteenth",
    "DThirtySecond", "ThirtySecond", "SixtyFourth", "Not a figure"};

// True for the codes 0..12, the ones that have a length.
constexpr bool isFigureCode(int code) { return code >= 0 && code < soundingFigureCount; }

// --- Piano range ------------------------------------------------------------

inline constexpr int lowestPianoPitch = 36;   // MIDI note of the first piano sample
inline constexpr int highestPianoPitch = 107; // MIDI note of the last piano sample

// --- Figures ----------------------------------------------------------------

class Note;

// A note or a rest. Figures are shared between sequences (one object may
// stand in several sequences and several times in one), so code that holds a
// figure must not assume it is the only holder.
class Figure {
public:
    // A code outside 0..13 is stored as NotAFigure.
    explicit Figure(FigureCode code);
    virtual ~Figure() = default;

    // Called by the MIDI loader and the motive editor after building a
    // figure; a hook for subclasses, empty in Note and Silence.
    virtual void init();
    // Called by the console log and the player for the figure's text:
    // "Note <name> Pitch <p> Velocity <v>\n" or "Silence <name>". Must not
    // change the figure.
    virtual std::string toString() const = 0;

    // The name of figureCode ("Quarter", ..., "Not a figure").
    std::string_view name() const;

    // The note behind this figure, or nullptr for a rest.
    Note* asNote();
    const Note* asNote() const;

    float wholeNoteValue;   // length in whole notes; 0 for NotAFigure
    FigureCode figureCode;  // 0..13
    bool isSilence = false; // true for a Silence: test it before treating a figure as a Note

protected:
    Figure(const Figure&) = default;
    Figure& operator=(const Figure&) = default;
};

// A sounding figure: a MIDI pitch and a velocity.
class Note final : public Figure {
public:
    Note(FigureCode code, int pitch, int velocity);
    std::string toString() const override;

    int pitch;
    int velocity;
};

// A rest.
class Silence final : public Figure {
public:
    explicit Silence(FigureCode code);
    std::string toString() const override;
};

// An ordered list of figures. Copying a sequence copies the pointers only:
// the copy shares its figures with the original.
using FigureSequence = std::vector<std::shared_ptr<Figure>>;

// Shorthands for building sequences.
std::shared_ptr<Note> makeNote(FigureCode code, int pitch, int velocity);
std::shared_ptr<Silence> makeSilence(FigureCode code);

// --- Conversions --------------------------------------------------------------

// Length in whole notes of a code: 1.5 for DWhole ... 0.015625 for
// SixtyFourth; 0 for NotAFigure and any other value.
float figureValue(int code);

// The code of a length in whole notes: the exact figure when there is one,
// otherwise the shortest figure longer than the length (DWhole above 1.5);
// NotAFigure below a sixty-fourth, for 0, negative values and NaN.
FigureCode figureFromValue(float wholeNotes);

// The code of a MIDI length: exact quarter-note values first, then narrow
// tolerance bands around each figure; NotAFigure when none holds (and for
// 0 ticks per quarter).
FigureCode figureFromTicks(int ticksPerQuarter, int ticks);

// The MIDI length of a code at the given division, truncated toward zero;
// 0 for NotAFigure and any other value.
int figureTicks(int ticksPerQuarter, int code);

} // namespace engine
