// Time stamps and the data folder beside the executable.

#include "Platform.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tk {

namespace {

// Formats local-time stamps with an extra %i millisecond conversion, and resolves data paths
// against a folder set by setDataFolder or, without one, the data folder beside the executable,
// found once and kept.
std::string& dataFolderOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string formatTimeStamp(const std::string& format, std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto wholeSeconds = floor<seconds>(when);
    // The fraction past the whole second, 0 to 999, so three digits and the terminator fit in
    // millisText: 12:00:00.045 gives "045".
    const auto millis = static_cast<int>(duration_cast<milliseconds>(when - wholeSeconds).count());
    char millisText[4];
    std::snprintf(millisText, sizeof millisText, "%03d", millis);

    // %i is ours; every other conversion goes to strftime ("%%" stays for it).
    std::string expanded;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the very end fails this test and is copied as it is.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'i') {
                expanded += millisText;
            } else {
                expanded += format.substr(i, 2);
            }
            ++i;
        } else {
            expanded += format[i];
        }
    }
    const std::time_t whole = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&whole, &local);
    // strftime reports 0 both for a buffer too small and for an empty result.
    for (std::size_t size = expanded.size() * 4 + 64; size <= expanded.size() * 64 + 1024; size *= 2) {
        std::string out(size, '\0');
        const std::size_t n = std::strftime(out.data(), out.size(), expanded.c_str(), &local);
        if (n > 0 || expanded.empty()) {
            out.resize(n);
            return out;
        }
    }
    return "";
}

std::string currentTimeStamp() { return formatTimeStamp("%Y-%m-%d-%H-%M-%S-%i", std::chrono::system_clock::now()); }

std::string executableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Falls back to the working directory when the link cannot be read.
    if (error) return std::filesystem::current_path(error).string();
    return exe.parent_path().string();
}

std::string getDataFolder() {
    if (!dataFolderOverride().empty()) return dataFolderOverride();
    // Worked out once, on the first call made without an override.
    static const std::string besideExecutable = executableFolder() + "/data";
    return besideExecutable;
}

void setDataFolder(const std::string& folder) { dataFolderOverride() = folder; }

std::string dataPath(const std::string& relative) {
    // Absolute paths pass through unchanged.
    if (!relative.empty() && relative.front() == '/') return relative;
    return getDataFolder() + "/" + relative;
}

namespace detail {

std::string describeMissing(const std::string& relative, const std::string& resolved) {
    std::error_code error;
    // Empty means the file is there; otherwise the message says where it was looked for.
    if (std::filesystem::exists(resolved, error)) return "";
    if (!relative.empty() && relative.front() == '/') return "file not found";
    return "file not found under data/";
}

}  // namespace detail

}  // namespace tk
