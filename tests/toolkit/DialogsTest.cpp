// The replaceable dialogs, and the zenity runner with a stand-in program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "toolkit/toolkit.h"

namespace {

// Each call is recorded as text in calls, in call order, and both dialog kinds return the same
// preset answer. A test can then check what the toolkit asked for and what it handed back.
class FakeDialogs : public tk::FileDialogs {
public:
    tk::FileDialogResult answer;
    std::vector<std::string> calls;
    tk::FileDialogResult openDialog(const std::string& title) override {
        calls.push_back("open " + title);
        return answer;
    }
    tk::FileDialogResult saveDialog(const std::string& defaultName, const std::string& message) override {
        calls.push_back("save " + defaultName + " / " + message);
        return answer;
    }
};

// Installs a fake for the test's lifetime.
struct WithFake : ::testing::Test {
    // This is a plain observer of the fake. After SetUp the toolkit owns the fake, so the pointer
    // is only usable while the fake stays installed.
    FakeDialogs* fake = nullptr;
    // Holds whatever setFileDialogs returned, so that TearDown can put it back.
    std::unique_ptr<tk::FileDialogs> previous;
    void SetUp() override {
        auto owned = std::make_unique<FakeDialogs>();
        fake = owned.get();
        // setFileDialogs hands back the implementation it replaces. Dropping it here would leave
        // later tests with nothing to restore, and they would keep talking to this fake.
        previous = tk::setFileDialogs(std::move(owned));
    }
    // Reinstalling the previous dialogs returns the fake to this call, which discards it. From
    // here on, fake dangles.
    void TearDown() override { tk::setFileDialogs(std::move(previous)); }
};

// The free functions chooseFileToOpen and chooseFileToSave go through whichever FileDialogs is
// installed. getChosenName is derived from the chosen path.
TEST_F(WithFake, theDialogsReturnTheFakesChoice) {
    fake->answer = tk::FileDialogResult::chosen("/home/ana/Music/Bach Invention 1.mid");
    const auto opened = tk::chooseFileToOpen("Select a .mid file");
    EXPECT_TRUE(opened.succeeded());
    EXPECT_EQ(opened.getChosenPath(), "/home/ana/Music/Bach Invention 1.mid");
    EXPECT_EQ(opened.getChosenName(), "Bach Invention 1.mid");
    const auto saved = tk::chooseFileToSave("Composition - now.mid", "Save your file");
    EXPECT_TRUE(saved.succeeded());
    // The save call passes the default name first and the message second, and the open call comes
    // first, so the order in calls proves both.
    EXPECT_EQ(fake->calls,
              (std::vector<std::string>{"open Select a .mid file", "save Composition - now.mid / Save your file"}));
}

// A cancelled result has neither a path nor a name, rather than stale text.
TEST_F(WithFake, aCancelledDialogReportsNoChoice) {
    fake->answer = tk::FileDialogResult::cancelled();
    const auto result = tk::chooseFileToOpen("Select a .mid file");
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.getChosenPath(), "");
    EXPECT_EQ(result.getChosenName(), "");
}

// A trailing slash is ignored, so "/a/folder/" yields "folder". A path with no slash is its own
// name.
TEST(FileDialogResult, theChosenNameIsTheLastComponentOfThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/song.mid", "song.mid"}, {"song.mid", "song.mid"}, {"/a/folder/", "folder"}, {"/x", "x"}};
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(tk::FileDialogResult::chosen(path).getChosenName(), name) << path;
    }
    // Even when built through chosen(), an empty path counts as no choice.
    EXPECT_FALSE(tk::FileDialogResult::chosen("").succeeded());
}

// Runs ZenityFileDialogs against a shell script standing in for zenity, which
// records its arguments one per line and answers as told.
struct StandInZenity : ::testing::Test {
    tktest::ScratchFolder scratch;
    std::string program, argumentsFile;
    // Stays empty when DISPLAY was unset, or set to an empty value, before the test. In both cases
    // TearDown then unsets DISPLAY.
    std::string savedDisplay;

    void SetUp() override {
        program = scratch.file("zenity");
        argumentsFile = scratch.file("arguments");
        // The script writes each argument on its own line to the file named by STAND_IN_ARGUMENTS,
        // and the > truncates that file on every run. It then prints STAND_IN_ANSWER with no
        // newline added, kills itself if STAND_IN_SIGNAL is set, and otherwise exits with
        // STAND_IN_STATUS.
        std::ofstream(program) << "#!/bin/sh\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$STAND_IN_ARGUMENTS\"\n"
                                  "printf '%s' \"$STAND_IN_ANSWER\"\n"
                                  "[ -z \"${STAND_IN_SIGNAL:-}\" ] || kill -s \"$STAND_IN_SIGNAL\" $$\n"
                                  "exit \"$STAND_IN_STATUS\"\n";
        // Without the execute bit the runner could not start the script at all, and every test
        // would look like a missing program.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        setenv("STAND_IN_ARGUMENTS", argumentsFile.c_str(), 1);
        if (const char* d = std::getenv("DISPLAY")) savedDisplay = d;
        // Any non-empty value satisfies the runner's display check. The test without a display
        // removes it again.
        setenv("DISPLAY", ":stand-in", 1);
    }
    void TearDown() override {
        // Only the signal test sets this variable, and it must not leak into later tests. answer()
        // sets the other two variables afresh.
        unsetenv("STAND_IN_SIGNAL");
        if (savedDisplay.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", savedDisplay.c_str(), 1);
        }
    }
    void answer(const std::string& text, int status) {
        setenv("STAND_IN_ANSWER", text.c_str(), 1);
        setenv("STAND_IN_STATUS", std::to_string(status).c_str(), 1);
    }
    // Because each run truncates the file, this returns only the arguments of the most recent run.
    std::vector<std::string> arguments() const {
        std::ifstream in(argumentsFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// The answer ends in a newline, but the returned path does not. Save passes --save,
// --confirm-overwrite, the message as --title and the default name as --filename. Open passes only
// --file-selection and --title.
TEST_F(StandInZenity, theChosenPathComesBackAndEveryTextIsOneArgument) {
    answer("/home/ana/My Song.mid\n", 0);
    tk::ZenityFileDialogs dialogs(program);
    // The spaces, the semicolon and the $ all arrive in one unchanged argument, so no shell split
    // or expanded the text.
    const auto result = dialogs.saveDialog("Composition - 2024; rm -rf $HOME.mid", "Save your file");
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.getChosenPath(), "/home/ana/My Song.mid");
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--file-selection", "--save", "--confirm-overwrite",
                                                     "--title=Save your file",
                                                     "--filename=Composition - 2024; rm -rf $HOME.mid"}));

    answer("/tmp/in.mid\n", 0);
    EXPECT_EQ(dialogs.openDialog("Select a .mid file").getChosenPath(), "/tmp/in.mid");
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--file-selection", "--title=Select a .mid file"}));
}

// Exit status 1 with no output is a cancel. It yields no choice and writes no log line, even at
// the Verbose level.
TEST_F(StandInZenity, cancelIsNoChoiceAndNoComplaint) {
    answer("", 1);
    tktest::LogCapture log(tk::LogLevel::Verbose);
    EXPECT_FALSE(tk::ZenityFileDialogs(program).openDialog("Select a .mid file").succeeded());
    EXPECT_TRUE(log.lines().empty());
}

// Any other non-zero status, here 255, is logged along with its number.
TEST_F(StandInZenity, aFailingDialogProgramIsReportedAsNoChoice) {
    answer("", 255);
    tktest::LogCapture log;
    EXPECT_FALSE(tk::ZenityFileDialogs(program).openDialog("t").succeeded());
    EXPECT_TRUE(log.contains("exit status 255")) << (log.lines().empty() ? "" : log.lines()[0]);
}

// The script prints a path and would exit 0, but it kills itself first. The runner must still
// ignore the path and log one warning naming the signal.
TEST_F(StandInZenity, aDialogEndedByASignalIsACancelAndTheLogSaysWhichSignal) {
    const std::pair<const char*, const char*> cases[] = {
        {"TERM", "dialog: the file dialog was ended by signal 15 (Terminated); taken as cancelled"},
        {"KILL", "dialog: the file dialog was ended by signal 9 (Killed); taken as cancelled"}};
    for (const auto& [signal, said] : cases) {
        // A path written before the end is still no choice.
        answer("/home/ana/My Song.mid\n", 0);
        setenv("STAND_IN_SIGNAL", signal, 1);
        tktest::LogCapture log;
        EXPECT_FALSE(tk::ZenityFileDialogs(program).saveDialog("a.mid", "Save your file").succeeded()) << signal;
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[warning] " + std::string(said)}) << signal;
    }
}

// If the program path does not exist, no run happens. The log suggests installing zenity.
TEST_F(StandInZenity, aMissingZenityFailsCleanly) {
    tktest::LogCapture log;
    const auto result = tk::ZenityFileDialogs(scratch.file("no-such-zenity")).openDialog("t");
    EXPECT_FALSE(result.succeeded());
    EXPECT_TRUE(log.contains("was not found (install the zenity package)"));
}

// With both DISPLAY and WAYLAND_DISPLAY unset, the runner gives up before starting anything. The
// proof is that the arguments file never appears, because each test has a new scratch folder.
// TearDown restores DISPLAY, and the last line restores WAYLAND_DISPLAY.
TEST_F(StandInZenity, withNoDisplayTheProgramIsNotEvenStarted) {
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");
    answer("/tmp/x.mid\n", 0);
    tktest::LogCapture log;
    EXPECT_FALSE(tk::ZenityFileDialogs(program).saveDialog("a.mid", "Save your file").succeeded());
    EXPECT_TRUE(log.contains("no display"));
    EXPECT_FALSE(std::filesystem::exists(argumentsFile));
    if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

}  // namespace
