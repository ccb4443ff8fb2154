// "SAVE" and "Select .mid file" through scripted file dialogs: the bytes
// written, a file that cannot be written, the Markov matrices and
// composition and the motive taken from a file, files that give no notes,
// and names that are ignored.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "engine/MarkovChainsComposer.h"
#include "engine/MotivicDevelopmentComposer.h"
#include "method_harness.h"
#include "midi/MidiFiles.h"
#include "named_pipe.h"

namespace apptest {
namespace {

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small MIDI file of quarter notes with these pitches.
std::string writeQuarters(const ScratchFolder& folder, const std::string& name, std::vector<int> pitches) {
    engine::FigureSequence notes;
    for (int p : pitches) notes.push_back(engine::makeNote(engine::figure::Quarter, p, 64));
    const std::string path = folder.file(name);
    std::ostringstream quiet;
    EXPECT_TRUE(midi::saveMidiFile(path, notes, quiet));
    return path;
}

// Lines the toolkit's log writes at any level while this lives.
class LogLines {
public:
    LogLines() {
        tk::setLogLevel(tk::LogLevel::Verbose);
        tk::setLogSink([this](tk::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() {
        tk::setLogSink(nullptr);
        tk::setLogLevel(tk::LogLevel::Silent);
    }
    bool has(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// What the program writes to standard output while this lives.
class StandardOutput {
public:
    StandardOutput() : previous_(std::cout.rdbuf(captured_.rdbuf())) {}
    ~StandardOutput() { std::cout.rdbuf(previous_); }
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;
    std::size_t count(const std::string& text) const {
        const std::string all = captured_.str();
        std::size_t n = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
        return n;
    }
    std::string text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

TEST(Save, WritesTheCompositionWhereTheDialogSaysUnderATimeStampedDefaultName) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    h.app.composition = {engine::makeNote(engine::figure::Whole, 72, 100)};
    dialogs.willChoose(folder.file("song"));
    h.click("SAVE");

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].save);
    EXPECT_EQ(dialogs.asked[0].title, "Save your file");
    EXPECT_TRUE(std::regex_match(dialogs.asked[0].defaultName,
                                 std::regex(R"(Composition - \d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}-\d{3}\.mid)")))
        << dialogs.asked[0].defaultName;
    const std::vector<unsigned char> expected = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 0x78,                        // header
        'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0,                           // empty track
        'M', 'T', 'r', 'k', 0, 0, 0, 0x0D,                                          // the notes
        0, 0x90, 72, 64, 0x83, 0x60, 0x80, 72, 64, 0, 0xFF, 0x2F, 0};
    EXPECT_EQ(bytesOf(folder.file("song.mid")), expected);
    EXPECT_EQ(h.consoleLines().back(), "Saved midi file");
}

TEST(Save, AsksNothingWithNothingComposedAndDoesNothingWhenCancelled) {
    AppHarness h;
    ScriptedDialogs dialogs;
    const std::size_t lines = h.consoleLines().size();
    h.click("SAVE");
    EXPECT_TRUE(dialogs.asked.empty());

    h.app.composition = {engine::makeNote(engine::figure::Quarter, 60, 50)};
    dialogs.willCancel();
    h.click("SAVE");
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(h.consoleLines().size(), lines);
}

TEST(Save, AFileThatCannotBeWrittenIsReportedAndTheApplicationGoesOn) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    chooseMethod(h, "Chaotic Response");
    h.click("COMPOSE");
    const engine::FigureSequence composed = h.app.composition;
    ASSERT_FALSE(composed.empty());

    const std::string unwritable = folder.file("no such folder/piece.mid");
    dialogs.willChoose(unwritable);
    h.click("SAVE");
    const std::vector<std::string> lines = h.consoleLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Could not save: " + unwritable + " cannot be written; choose another folder or name");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Saved midi file"), 0);
    EXPECT_EQ(h.app.composition, composed);

    // Still running: the next save where it can be written works.
    h.frames(2);
    dialogs.willChoose(folder.file("piece.mid"));
    h.click("SAVE");
    EXPECT_EQ(h.consoleLines().back(), "Saved midi file");
    EXPECT_EQ(texts(midi::loadMidiFile(folder.file("piece.mid"))).size(), composed.size());
}

// A program at the other end of a named pipe that reads at most `most`
// bytes and then closes it. The pipe is open for reading from the start,
// so a writer's open does not wait.
class PipeReader {
public:
    PipeReader(const std::string& pipe, std::size_t most)
        : fd_(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), thread_([this, most] { read(most); }) {}
    ~PipeReader() {
        if (thread_.joinable()) thread_.join();
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // What it read, once the writer has gone or it had read enough.
    std::vector<unsigned char> bytes() {
        thread_.join();
        return read_;
    }

private:
    void read(std::size_t most) {
        pollfd ready{fd_, POLLIN, 0};
        unsigned char block[4096];
        // Until a writer has come, the pipe shows nothing to poll.
        while (fd_ >= 0 && read_.size() < most && ::poll(&ready, 1, 20'000) > 0) {
            const ::ssize_t n = ::read(fd_, block, std::min(sizeof block, most - read_.size()));
            if (n == 0) break;  // the writer has gone
            if (n > 0) read_.insert(read_.end(), block, block + n);
        }
        if (fd_ >= 0) ::close(fd_);
    }

    int fd_;
    std::vector<unsigned char> read_;
    std::thread thread_;
};

// A named pipe as the file to save into: one that no program reads from is
// reported at once rather than holding the program until a reader comes; one
// whose reader leaves halfway is reported and the program goes on; one read
// to the end gets the whole file.
TEST(Save, IntoANamedPipeTheFileGoesToItsReaderOrTheFailureIsReported) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    StandardOutput quiet;  // the writer's trace, a line a figure
    const std::string pipe = folder.file("pipe.mid");
    testsupport::makeNamedPipe(pipe);
    const std::string cannot = "Could not save: " + pipe + " cannot be written; choose another folder or name";

    h.app.composition = {engine::makeNote(engine::figure::Whole, 72, 100)};
    dialogs.willChoose(pipe);
    EXPECT_TRUE(testsupport::endsWithin(pipe, testsupport::kPipeLimit, [&] { h.click("SAVE"); }))
        << "SAVE waited for a reader";
    EXPECT_EQ(h.consoleLines().back(), cannot);

    // Longer than a pipe holds, so the writer still writes when a reader leaves.
    for (int i = 0; i < 30'000; ++i)
        h.app.composition.push_back(engine::makeNote(engine::figure::Eighth, 60 + i % 12, 64));
    {
        PipeReader leaving(pipe, 1);
        dialogs.willChoose(pipe);
        h.click("SAVE");
        EXPECT_EQ(leaving.bytes().size(), 1u);
        EXPECT_EQ(h.consoleLines().back(), cannot);
    }

    h.frames(2);
    dialogs.willChoose(folder.file("song.mid"));
    h.click("SAVE");
    ASSERT_EQ(h.consoleLines().back(), "Saved midi file");
    PipeReader whole(pipe, SIZE_MAX);
    dialogs.willChoose(pipe);
    h.click("SAVE");
    EXPECT_EQ(h.consoleLines().back(), "Saved midi file");
    EXPECT_EQ(whole.bytes(), bytesOf(folder.file("song.mid")));
}

TEST(SelectMidiFile, TeachesTheMarkovComposerAndMakesTheFileTheComposition) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    LogLines log;
    const std::string path = writeQuarters(folder, "learn.mid", {60, 62, 64, 60, 67, 65});
    chooseMethod(h, "Markov Chains");
    dialogs.willChoose(path);
    std::string printed;
    {
        StandardOutput out;
        h.click("Select .mid file", h.app.markovPanel);
        printed = out.text();
    }

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_FALSE(dialogs.asked[0].save);
    EXPECT_EQ(dialogs.asked[0].title, "Select a .mid file");
    EXPECT_TRUE(log.has("User selected a file"));
    EXPECT_EQ(h.app.markovFileLabel->getLabelText(), "learn.mid");
    EXPECT_EQ(texts(h.app.composition), texts(midi::loadMidiFile(path)));
    EXPECT_EQ(h.consoleLines().back(), "Opened midi file");

    // The file is read once; its dump comes before the learned matrix and again after it.
    std::ostringstream dump;
    const engine::FigureSequence notes = midi::loadMidiFile(path, dump);
    engine::MarkovChainsComposer reference;
    std::string matrix;
    {
        StandardOutput out;
        reference.learnFromNotes(notes);
        matrix = out.text();
    }
    EXPECT_NE(dump.str().find("Format: MIDI Simultaneous Track File"), std::string::npos);
    EXPECT_NE(matrix.find("PITCHES MATRIX"), std::string::npos);
    EXPECT_EQ(printed, dump.str() + matrix + dump.str());
    const auto& learned = dynamic_cast<engine::MarkovChainsComposer&>(*h.app.composer);
    EXPECT_EQ(learned.pitchMatrix, reference.pitchMatrix);
    EXPECT_EQ(learned.figureMatrix, reference.figureMatrix);
    EXPECT_NE(learned.pitchMatrix[0][2], learned.pitchMatrix[1][2]) << "C to D was counted";
}

// Files that give no notes, with the one console line each earns: a text
// file renamed to .mid, a file cut short in its track, a sound file whose
// tracks hold no notes, and a named pipe that no program writes to (which
// reads as empty at once, rather than holding the program until some
// program writes to it).
struct NoNotesCase {
    const char* name;
    const char* line;
};
constexpr NoNotesCase noNotesCases[] = {
    {"letter.mid", "Could not open letter.mid: Not a MIDI file."},
    {"cut.mid", "Could not open cut.mid: Attempt to read past MIDI file end"},
    {"silent.mid", "No notes in silent.mid; nothing changed"},
    {"unfed.mid", "Could not open unfed.mid: Attempt to read past MIDI file end"},
};

std::string writeNoNotesFile(const ScratchFolder& folder, const std::string& name) {
    const std::string path = folder.file(name);
    if (name == "letter.mid") {
        std::ofstream(path, std::ios::binary) << "Dear all, this letter is not a piece of music.";
    } else if (name == "unfed.mid") {
        testsupport::makeNamedPipe(path);
    } else if (name == "cut.mid") {
        std::vector<unsigned char> bytes = bytesOf(writeQuarters(folder, "whole-" + name, {60, 62, 64, 65}));
        bytes.resize(bytes.size() - 10);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    } else {
        writeQuarters(folder, name, {});
    }
    return path;
}

TEST(SelectMidiFile, AFileWithoutNotesIsReportedAndLeavesTheMarkovStateAsItWas) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    chooseMethod(h, "Markov Chains");
    h.click("COMPOSE");
    const engine::FigureSequence composed = h.app.composition;
    ASSERT_FALSE(composed.empty());
    // Still the fresh tables (all 1.0): learning from nothing would normalise them.
    const auto& markov = dynamic_cast<engine::MarkovChainsComposer&>(*h.app.composer);
    const auto pitches = markov.pitchMatrix;
    const auto figures = markov.figureMatrix;

    for (const NoNotesCase& c : noNotesCases) {
        SCOPED_TRACE(c.name);
        const std::size_t lines = h.consoleLines().size();
        const std::string path = writeNoNotesFile(folder, c.name);
        dialogs.willChoose(path);
        EXPECT_TRUE(testsupport::endsWithin(path, testsupport::kPipeLimit,
                                            [&] { h.click("Select .mid file", h.app.markovPanel); }));

        EXPECT_EQ(h.consoleLines().size(), lines + 1);
        EXPECT_EQ(h.consoleLines().back(), c.line);
        EXPECT_EQ(h.app.markovFileLabel->getLabelText(), "No file");
        EXPECT_EQ(h.app.composition, composed);
        EXPECT_EQ(markov.pitchMatrix, pitches);
        EXPECT_EQ(markov.figureMatrix, figures);
    }
    EXPECT_EQ(h.app.composer, &markov);

    // The composer still composes from its unchanged tables.
    h.click("COMPOSE");
    EXPECT_FALSE(h.app.composition.empty());
}

TEST(SelectMidiFile, AFileWithoutNotesIsReportedAndLeavesTheMotiveAsItWas) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    chooseMethod(h, "Motivic Development");
    dialogs.willChoose(writeQuarters(folder, "motive.mid", {67, 65, 64}));
    h.click("Select .mid file", h.app.motivePanel);
    const auto& motivic = dynamic_cast<engine::MotivicDevelopmentComposer&>(*h.app.composer);
    const engine::FigureSequence motive = motivic.motive;
    ASSERT_EQ(motive.size(), 3u);

    for (const NoNotesCase& c : noNotesCases) {
        SCOPED_TRACE(c.name);
        const std::size_t lines = h.consoleLines().size();
        const std::string path = writeNoNotesFile(folder, c.name);
        dialogs.willChoose(path);
        EXPECT_TRUE(testsupport::endsWithin(path, testsupport::kPipeLimit,
                                            [&] { h.click("Select .mid file", h.app.motivePanel); }));

        EXPECT_EQ(h.consoleLines().size(), lines + 1);
        EXPECT_EQ(h.consoleLines().back(), c.line);
        EXPECT_EQ(motivic.motive, motive);
        EXPECT_TRUE(h.app.composition.empty());
    }
}

TEST(SelectMidiFile, GivesTheMotiveTheFilesFirstNineFiguresOrAllOfAShorterFile) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    chooseMethod(h, "Motivic Development");
    const std::string longer = writeQuarters(folder, "long.mid", {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71});
    const std::string shorter = writeQuarters(folder, "short.mid", {72, 74});

    dialogs.willChoose(longer);
    h.click("Select .mid file", h.app.motivePanel);
    engine::FigureSequence firstNine = midi::loadMidiFile(longer);
    firstNine.resize(9);
    const engine::FigureSequence& motive = dynamic_cast<engine::MotivicDevelopmentComposer&>(*h.app.composer).motive;
    EXPECT_EQ(texts(motive), texts(firstNine));
    EXPECT_LE(motive.capacity(), 9u) << "the motive keeps no room for the rest of the file's notes";
    EXPECT_TRUE(h.app.composition.empty()) << "the composition is not touched";

    dialogs.willChoose(shorter);
    h.click("Select .mid file", h.app.motivePanel);
    EXPECT_EQ(texts(dynamic_cast<engine::MotivicDevelopmentComposer&>(*h.app.composer).motive),
              texts(midi::loadMidiFile(shorter)));
    EXPECT_EQ(h.consoleLines().back(), "Opened midi file");
}

TEST(SelectMidiFile, IgnoresNamesWithoutDotMidAndCancelledDialogs) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    LogLines log;
    chooseMethod(h, "Markov Chains");
    const std::size_t lines = h.consoleLines().size();

    struct Case {
        const char* name;
        bool accepted;
    };
    for (const Case& c : {Case{"SONG.MID", false}, Case{"song.txt", false}, Case{"song.midi", true}}) {
        SCOPED_TRACE(c.name);
        const std::string path = writeQuarters(folder, c.name, {60, 64});
        dialogs.willChoose(path);
        h.click("Select .mid file", h.app.markovPanel);
        EXPECT_EQ(h.app.markovFileLabel->getLabelText(), c.accepted ? c.name : "No file");
        EXPECT_EQ(h.consoleLines().size(), lines + (c.accepted ? 1 : 0));
    }

    dialogs.willCancel();
    h.click("Select .mid file", h.app.markovPanel);
    EXPECT_TRUE(log.has("User hit cancel"));
    EXPECT_EQ(h.consoleLines().size(), lines + 1);
}

// The real dialog runner, with a stand-in for the dialog program that writes a
// file's path and is then ended by a signal (as when the desktop session ends).
TEST(SelectMidiFile, ADialogEndedByASignalIsACancel) {
    AppHarness h;
    ScratchFolder folder;
    const std::string song = writeQuarters(folder, "song.mid", {60, 64});
    const std::string program = folder.file("dialog");
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' '" << song << "'\nkill -s TERM $$\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    setenv("DISPLAY", ":stand-in", 1);
    auto previous = tk::setFileDialogs(std::make_unique<tk::ZenityFileDialogs>(program));
    chooseMethod(h, "Markov Chains");
    const std::size_t lines = h.consoleLines().size();
    {
        LogLines log;
        h.click("Select .mid file", h.app.markovPanel);
        EXPECT_TRUE(log.has("[warning] dialog: the file dialog was ended by signal 15 (Terminated)"));
        EXPECT_TRUE(log.has("User hit cancel"));
        EXPECT_FALSE(log.has("User selected a file"));
    }
    tk::setFileDialogs(std::move(previous));
    if (savedDisplay.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    }
    EXPECT_EQ(h.app.markovFileLabel->getLabelText(), "No file");
    EXPECT_TRUE(h.app.composition.empty());
    EXPECT_EQ(h.consoleLines().size(), lines);
}

TEST(SelectMidiFile, WithAnotherMethodOnlySaysItOpenedTheFile) {
    AppHarness h;
    ScriptedDialogs dialogs;
    ScratchFolder folder;
    chooseMethod(h, "Markov Chains");
    const std::string path = writeQuarters(folder, "other.mid", {60, 64});
    chooseMethod(h, "Random Walk");
    // The Markov panel is hidden now: reach its button the way a stale click would.
    ui::Widget& button = h.widget("Select .mid file", h.app.markovPanel);
    dialogs.willChoose(path);
    h.app.markovPanel->setShown(true);
    h.click(button);
    EXPECT_EQ(h.consoleLines().back(), "Opened midi file");
    EXPECT_TRUE(h.app.composition.empty());
    EXPECT_EQ(h.app.markovFileLabel->getLabelText(), "No file");
}

}  // namespace
}  // namespace apptest
