/*
 * Exceptions keep their text cut to 127 characters and print a warning to standard error when
 * constructed; formatMIDIMessage builds printf-style text within the same limit.
 */
#include "midi/MIDIException.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace midi {

namespace {
constexpr std::size_t kMessageBufferSize = 128;
}

MIDIException::MIDIException(const std::string& text)
    : message(text.substr(0, kMessageBufferSize - 1)) {
    std::cerr << "WARNING: MIDI exception: " << message << std::endl;
}

MIDIException::~MIDIException() = default;

const char* MIDIException::what() const noexcept { return message.c_str(); }

std::string formatMIDIMessage(const char* format, ...) {
    char buffer[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    // Longer output is cut short but still zero-terminated, so the returned text holds at most 127
    // characters.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

}  // namespace midi
