// The log's lines and levels, time stamps and data paths.

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "TestSupport.h"
#include "toolkit/toolkit.h"

namespace {

// The level name is padded with spaces to seven characters inside the brackets. ": " follows the
// module only when the module is non-empty.
TEST(Log, linesCarryTheLevelPaddedToSevenAndTheModule) {
    const struct {
        tk::LogLevel level;
        const char* module;
        const char* message;
        const char* line;
    } cases[] = {
        {tk::LogLevel::Verbose, "", "User hit cancel", "[verbose] User hit cancel"},
        {tk::LogLevel::Notice, "", "hello", "[notice ] hello"},
        {tk::LogLevel::Warning, "sound", "x", "[warning] sound: x"},
        {tk::LogLevel::Error, "image", "cannot load GUI/play.png", "[error  ] image: cannot load GUI/play.png"},
        {tk::LogLevel::Fatal, "", "end", "[fatal  ] end"},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::formatLogLine(c.level, c.module, c.message), c.line);
}

TEST(Log, noticeIsTheDefaultLevelSoVerboseLinesAreHidden) {
    EXPECT_EQ(tk::getLogLevel(), tk::LogLevel::Notice);
    tktest::LogCapture log;
    tk::logVerbose("User selected a file");
    tk::logNotice("shown");
    tk::logError("font", "shown too");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[notice ] shown", "[error  ] font: shown too"}));
}

// Lines below the capture's level are dropped. At Silent even fatal lines and messages sent at
// Silent are dropped.
TEST(Log, theLevelFiltersLinesBelowItAndSilentDropsAll) {
    {
        tktest::LogCapture log(tk::LogLevel::Verbose);
        tk::logVerbose("User hit cancel");
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"[verbose] User hit cancel"}));
    }
    {
        tktest::LogCapture log(tk::LogLevel::Silent);
        tk::logFatal("nothing");
        tk::logMessage(tk::LogLevel::Silent, "nothing either");
        EXPECT_TRUE(log.lines().empty());
    }
}

// Relative paths are looked up under the data folder, and their failures say "under data/".
// Absolute paths get plain "file not found". A failed image stays unloaded, has width 0, and draws
// nothing.
TEST(Log, failedLoadsSayWhatAndWhere) {
    tktest::LogCapture log;
    tk::Image image;
    tk::TrueTypeFont font;
    EXPECT_FALSE(image.loadImage("GUI/not-there.png"));
    EXPECT_FALSE(font.loadFont("GUI/not-there.ttf", 12));
    EXPECT_FALSE(image.loadImage("/definitely/not/there.png"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[error  ] image: cannot load GUI/not-there.png (file not found under data/)",
                               "[error  ] font: cannot load GUI/not-there.ttf (file not found under data/)",
                               "[error  ] image: cannot load /definitely/not/there.png (file not found)"}));
    EXPECT_FALSE(image.isLoaded());
    EXPECT_EQ(image.pixelWidth(), 0);
    image.draw(0, 0);  // an empty picture draws nothing
}

TEST(Log, aFileThatIsNotAPictureIsReportedWithTheDecodersReason) {
    tktest::ScratchFolder scratch;
    const std::string bogus = scratch.file("bogus.png");
    // Puts WAV data under a .png name, so the file exists but the decoder rejects it.
    tktest::writeWav(bogus, 8000, 1, {1, 2, 3});
    tktest::LogCapture log;
    tk::Image image;
    EXPECT_FALSE(image.loadImage(bogus));
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind at position 0 checks that the line starts with the prefix followed by "(". The
    // decoder's reason then follows the "(".
    EXPECT_EQ(log.lines()[0].rfind("[error  ] image: cannot load " + bogus + " (", 0), 0u) << log.lines()[0];
}

// Builds a time point from local calendar fields and adds the milliseconds. Setting tm_isdst to -1
// lets mktime decide daylight saving, so the hour is taken as given.
std::chrono::system_clock::time_point localTime(int year, int month, int day, int h, int m, int s, int ms) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t)) + std::chrono::milliseconds(ms);
}

TEST(TimeStamp, formatsWithMillisecondsInThreeDigits) {
    const auto when = localTime(2024, 3, 5, 7, 8, 9, 42);
    // %i adds the milliseconds, zero-padded to three digits, so 42 becomes 042.
    EXPECT_EQ(tk::formatTimeStamp("%Y-%m-%d-%H-%M-%S-%i", when), "2024-03-05-07-08-09-042");
    // %%i gives a literal "%i" rather than a millisecond count.
    EXPECT_EQ(tk::formatTimeStamp("%i|%%i", localTime(2024, 1, 1, 0, 0, 0, 999)), "999|%i");
    EXPECT_EQ(tk::formatTimeStamp("", when), "");
    // Conversions that grow the text five times over still fit.
    std::string format, dates;
    for (int i = 0; i < 40; ++i) {
        format += "%F";
        dates += "2024-03-05";
    }
    // 40 copies of %F, 80 characters of format, expand to 400 characters of text.
    EXPECT_EQ(tk::formatTimeStamp(format, when), dates);
    // The current stamp has six dash-separated number fields followed by three millisecond digits.
    EXPECT_TRUE(std::regex_match(tk::currentTimeStamp(), std::regex(R"(\d{4}(-\d{2}){5}-\d{3})")))
        << tk::currentTimeStamp();
}

TEST(DataPath, resourcesLiveInDataBesideTheExecutableAndAbsolutePathsStay) {
    // Relative paths are joined onto executableFolder() + "/data". Absolute paths are returned
    // unchanged.
    EXPECT_EQ(tk::dataPath("GUI/play.png"), tk::executableFolder() + "/data/GUI/play.png");
    EXPECT_EQ(tk::dataPath("/home/ana/song.mid"), "/home/ana/song.mid");
    tk::setDataFolder("/srv/stochastica-data");
    EXPECT_EQ(tk::dataPath("Samples/Piano/24.wav"), "/srv/stochastica-data/Samples/Piano/24.wav");
    // An empty folder brings back the default beside the executable.
    tk::setDataFolder("");
    EXPECT_EQ(tk::getDataFolder(), tk::executableFolder() + "/data");
}

}  // namespace
