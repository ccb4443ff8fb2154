#pragma once
// "Serialism": a twelve-note row built from a series of class numbers, a
// table of 12 melodic classes (MIDI pitches) and a table of 12 rhythmic
// classes (figure codes), followed by each serial transformation of the row.

#include "engine/Composer.h"
#include "engine/SerialMethods.h"

#include <memory>
#include <vector>

namespace engine {

class SerialistComposer final : public Composer {
public:
    SerialistComposer();

    // The prime row, then each transformation of it, classes turned into
    // pitches at the end: 12 * (1 + sMethods.size()) notes.
    FigureSequence compose() override;

    // Each takes a table of exactly 12 entries; any other length is ignored.
    void setMelodicClasses(const std::vector<int>& classes);
    void setRhythmicClasses(const std::vector<int>& classes);
    void setSeries(const std::vector<int>& series);
    const std::vector<int>& melodicClasses() const { return melodicClasses_; }
    const std::vector<int>& rhythmicClasses() const { return rhythmicClasses_; }
    const std::vector<int>& series() const { return series_; }

    // Appends a transformation; the GUI's "Reset" empties sMethods directly.
    void addSMethod(std::unique_ptr<SMethod> method);

    std::vector<std::unique_ptr<SMethod>> sMethods;  // owned, in the order added
    int octave = 3;               // where the GUI turns picked classes into pitches; compose does not read it
    bool useFixedPitch = false;   // every row note gets class 0 (GUI "Set Fixed Pitches")
    bool useFixedRhythm = false;  // every row note is a Quarter (GUI "Set Fixed Rhythm")

private:
    std::vector<int> melodicClasses_;   // 60 .. 71
    std::vector<int> rhythmicClasses_;  // 0 .. 11
    std::vector<int> series_;           // 0 .. 11
};

} // namespace engine
