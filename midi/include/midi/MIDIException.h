#pragma once
// The one exception the MIDI file reader raises while it parses. The reader
// catches it itself and turns it into its error state; the only trace that
// escapes is the warning line every exception writes when it is made.

#include <exception>
#include <string>

namespace midi {

class MIDIException : public virtual std::exception {
public:
    // Copies the message (at most 127 characters are kept) and writes
    // "WARNING: MIDI exception: <message>" and a line end to standard error.
    explicit MIDIException(const std::string& text);
    ~MIDIException() override;

    // The message's characters.
    const char* what() const noexcept override;

private:
    std::string message;
};

// Formats a message the way the reader's exceptions hold it: printf-style
// into a buffer of 128 characters, so at most 127 characters survive.
std::string formatMIDIMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace midi
