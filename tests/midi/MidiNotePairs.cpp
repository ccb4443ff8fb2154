// Prints the notes the reader pairs in a file, one per line, for the
// comparison with another parser (compare_with_mido.py):
//
//   valid                        or   invalid: <error text>
//   <track> <tick> <key> <channel> <velocity> <duration>   (one line per note-on left)

#include "midi/MIDIFileReader.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: midi_note_pairs <file.mid>\n";
        return 2;
    }
    const midi::MIDIFileReader reader(argv[1]);
    if (reader.isValid())
        std::cout << "valid\n";
    else
        std::cout << "invalid: " << reader.getErrorText() << "\n";
    for (const auto& [track, events] : reader.getTracks())
        for (const midi::MIDIFileEvent& e : events)
            if ((e.statusByte & 0xF0) == 0x90)
                std::cout << track << ' ' << e.tick << ' ' << int(e.data1) << ' ' << (e.statusByte & 0x0F) << ' '
                          << int(e.data2) << ' ' << e.durationTicks << '\n';
    return 0;
}
