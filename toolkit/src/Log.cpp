// The log: levelled lines to the standard streams or to an installed sink.

#include "Platform.h"

#include <iostream>
#include <set>

namespace tk {

namespace {

// Messages below this level are dropped, and Silent drops them all.
LogLevel currentLevel = LogLevel::Notice;

// A function-local static is built on first use, so a sink installed from another static's
// initializer finds it ready. It stays empty until setLogSink is called.
std::function<void(LogLevel, const std::string&)>& sink() {
    static std::function<void(LogLevel, const std::string&)> s;
    return s;
}

}  // namespace

void setLogLevel(LogLevel level) { currentLevel = level; }
LogLevel getLogLevel() { return currentLevel; }

// Any value outside the enumerators falls through the switch to "unknown".
std::string logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Verbose: return "verbose";
    case LogLevel::Notice: return "notice";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Fatal: return "fatal";
    case LogLevel::Silent: return "silent";
    }
    return "unknown";
}

std::string formatLogLine(LogLevel level, const std::string& module, const std::string& message) {
    std::string name = logLevelName(level);
    // Pads to seven characters, the length of "verbose" and "warning", so messages line up, as in
    // "[error  ] window: ...".
    if (name.size() < 7) name.resize(7, ' ');
    std::string line = "[" + name + "] ";
    if (!module.empty()) line += module + ": ";
    return line + message;
}

void logMessage(LogLevel level, const std::string& message) { logMessage(level, "", message); }

void logMessage(LogLevel level, const std::string& module, const std::string& message) {
    // Silent given as a message's level never prints. The comparison relies on the enumerators
    // being declared in order from Verbose up to Fatal.
    if (level == LogLevel::Silent || currentLevel == LogLevel::Silent || level < currentLevel) return;
    const std::string line = formatLogLine(level, module, message);
    // An installed sink takes every line that passes the level check, without a trailing newline.
    // Without a sink, Warning and above go to standard error and the rest to standard output, each
    // flushed at once.
    if (sink()) {
        sink()(level, line);
    } else if (level >= LogLevel::Warning) {
        std::cerr << line << '\n' << std::flush;
    } else {
        std::cout << line << '\n' << std::flush;
    }
}

void logVerbose(const std::string& message) { logMessage(LogLevel::Verbose, message); }
void logNotice(const std::string& message) { logMessage(LogLevel::Notice, message); }
void logWarning(const std::string& message) { logMessage(LogLevel::Warning, message); }
void logError(const std::string& message) { logMessage(LogLevel::Error, message); }
void logFatal(const std::string& message) { logMessage(LogLevel::Fatal, message); }
void logVerbose(const std::string& module, const std::string& message) { logMessage(LogLevel::Verbose, module, message); }
void logNotice(const std::string& module, const std::string& message) { logMessage(LogLevel::Notice, module, message); }
void logWarning(const std::string& module, const std::string& message) { logMessage(LogLevel::Warning, module, message); }
void logError(const std::string& module, const std::string& message) { logMessage(LogLevel::Error, module, message); }
void logFatal(const std::string& module, const std::string& message) { logMessage(LogLevel::Fatal, module, message); }

// Passing an empty function sends lines back to the standard streams.
void setLogSink(std::function<void(LogLevel, const std::string&)> newSink) { sink() = std::move(newSink); }

namespace detail {

// The newline keeps module and message apart in the key. The set only grows. A message first sent
// while errors are filtered out still counts as said, so it is not written later.
void logErrorOnce(const std::string& module, const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(module + '\n' + message).second) logError(module, message);
}

}  // namespace detail

}  // namespace tk
