/*
 * Checks how the piano samples load from the data folder and how the player counts frames at the
 * toolkit's measured rate. The missing-files test points the data folder at an empty temporary
 * folder and collects error log lines into a local vector. It resets the log sink and the data
 * folder before any assertion, so an early return cannot leave the sink writing into a vector that
 * no longer exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "staff/Player.h"
#include "staff/SampleBank.h"
#include "staff/StaffView.h"
#include "toolkit/toolkit.h"

namespace staff {
namespace {

// A file's name is its index plus 24, so index 36 is 60.wav.
TEST(PianoSamples, sampleFilesRunFrom24To95ForThePitches36To107) {
    EXPECT_EQ(pianoSampleFile(0), "Samples/Piano/24.wav");
    EXPECT_EQ(pianoSampleFile(36), "Samples/Piano/60.wav");
    EXPECT_EQ(pianoSampleFile(71), "Samples/Piano/95.wav");
}

TEST(PianoSamples, missingFilesAreLoggedAndKeepTheirPlacesSoThePlayerGoesOn) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("staff-no-samples-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    tk::setDataFolder(empty.string());
    std::vector<std::string> errors;
    tk::setLogSink([&errors](tk::LogLevel level, const std::string& line) {
        if (level >= tk::LogLevel::Error) errors.push_back(line);
    });

    std::unique_ptr<SampleBank> bank = loadPianoSamples();
    tk::setLogSink({});
    tk::setDataFolder("");
    std::filesystem::remove(empty);

    EXPECT_EQ(bank->sampleCount(), 72);
    // There is one error per missing file, logged in index order from 24.wav to 95.wav.
    ASSERT_EQ(errors.size(), 72u);
    EXPECT_NE(errors.front().find("24.wav"), std::string::npos) << errors.front();
    EXPECT_NE(errors.back().find("95.wav"), std::string::npos) << errors.back();

    // Silent samples still play their part, and nothing outside the bank is touched.
    for (const int index : {-1, 0, 71, 72}) {
        bank->startSample(index);
        bank->stopSample(index);
    }
    engine::FigureSequence composition = {engine::makeNote(engine::figure::Quarter, 60, 80)};
    StaffView view;
    Player player(composition, view);
    player.setSampleBank(std::move(bank));
    player.startPlayback();
    // Pitch 60 still takes sample 24 even though that sample is silent.
    EXPECT_EQ(player.soundingSample(), 24);
}

TEST(PlayerOnTheToolkit, countsFiguresInFramesOfTheToolkitsMeasuredRate) {
    tk::TestDriver driver;
    driver.setMeasuredFrameRate(30);
    engine::FigureSequence composition = {engine::makeNote(engine::figure::Quarter, 60, 80)};
    StaffView view;
    Player player(composition, view);
    player.startPlayback();
    // At the default tempo of 120 a quarter lasts half a second, so 30 frames a second gives 15
    // frames.
    EXPECT_EQ(player.figureFrames(), 15);
}

} // namespace
} // namespace staff
