// "Select .mid file" with files too large for the memory left: the file's
// notes, or the reader's text in the console with the composition, the
// Markov tables and label, and the motive as they were; never an abort.
//
// Each case runs in a child process (memory_limit) that starts the whole
// application, chooses the method, and limits its memory just before the
// click. This program counts every operator new of its own for that.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include "engine/MarkovChainsComposer.h"
#include "engine/MotivicDevelopmentComposer.h"
#include "memory_limit.h"
#include "method_harness.h"
#include "MidiTestFiles.h"
#include "midi/MIDIFileReader.h"

namespace apptest {
namespace {

using memorylimit::kMB;

// A file of about `size` bytes in one track of dense notes; returns how many notes.
std::size_t writeDenseNotes(const std::string& path, std::size_t size) {
    const midi::testing::DenseNotes file = midi::testing::denseNotesFile(size);
    midi::testing::writeFile(path, file.bytes);
    return file.notes;
}

// How one click on "Select .mid file" ended.
enum class Opened { notes, outOfMemoryText, wrong, crashed };

void PrintTo(Opened opened, std::ostream* os) {
    const char* const names[] = {"the file's notes", "the out-of-memory text", "something else (see its reason above)",
                                 "crashed"};
    *os << names[static_cast<int>(opened)];
}

// Everything a click may change, taken before it.
struct State {
    engine::FigureSequence composition;
    engine::FigureSequence motive;
    decltype(engine::MarkovChainsComposer::pitchMatrix) pitches{};
    decltype(engine::MarkovChainsComposer::figureMatrix) figures{};
    std::string label;
    std::vector<std::string> console;

    explicit State(const AppHarness& h) : composition(h.app.composition), label(h.app.markovFileLabel->getLabelText()),
                                          console(h.consoleLines()) {
        if (const auto* markov = h.app.composerAs<engine::MarkovChainsComposer>()) {
            pitches = markov->pitchMatrix;
            figures = markov->figureMatrix;
        }
        if (const auto* motivic = h.app.composerAs<engine::MotivicDevelopmentComposer>()) motive = motivic->motive;
    }
    bool operator==(const State&) const = default;
};

// What the click did, against what it found: the notes (the composition or
// the motive), or the text with everything else as it was.
Opened judge(const AppHarness& h, const State& before, const std::string& name, std::size_t notes) {
    const State after(h);
    std::vector<std::string> console = before.console;
    console.push_back(std::string("Could not open ") + name + ": " + midi::outOfMemoryText);
    State unchanged = before;
    unchanged.console = console;
    if (after == unchanged) return Opened::outOfMemoryText;

    const bool opened = after.console.size() == before.console.size() + 1 && after.console.back() == "Opened midi file";
    const bool markov = h.app.composerAs<engine::MarkovChainsComposer>() != nullptr;
    if (opened && markov && after.composition.size() == notes && after.label == name) return Opened::notes;
    if (opened && !markov && after.motive.size() == 9 && after.composition == before.composition) return Opened::notes;
    std::cerr << "after the click: composition " << after.composition.size() << " figures, motive "
              << after.motive.size() << ", label \"" << after.label << "\", last console line \""
              << (after.console.empty() ? "" : after.console.back()) << "\"" << std::endl;
    return Opened::wrong;
}

// Values a child writes and this process reads: memory shared across the fork.
template <typename T>
class SharedArray {
public:
    SharedArray(std::size_t count, T value) : count_(count) {
        void* block = ::mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::runtime_error("no shared memory for the child's answers");
        values_ = static_cast<T*>(block);
        for (std::size_t i = 0; i < count; ++i) values_[i] = value;
    }
    ~SharedArray() { ::munmap(values_, count_ * sizeof(T)); }
    SharedArray(const SharedArray&) = delete;
    SharedArray& operator=(const SharedArray&) = delete;
    T& operator[](std::size_t i) { return values_[i]; }

private:
    std::size_t count_;
    T* values_;
};

// The application started in a child, with the method chosen and a
// composition made, the dialog ready to choose path.
struct OpeningApp {
    OpeningApp(const char* method, const std::string& path)
        : name(std::filesystem::path(path).filename().string()), path_(path) {
        chooseMethod(h, method);
        h.click("COMPOSE");  // a composition to keep
    }
    void click() {
        dialogs.willChoose(path_);
        h.click("Select .mid file",
                h.app.composerAs<engine::MarkovChainsComposer>() ? h.app.markovPanel : h.app.motivePanel);
    }

    AppHarness h;
    ScriptedDialogs dialogs;
    const std::string name;

private:
    std::string path_;
};

// Clicks "Select .mid file" for the file under each limit in turn in one
// child, lifting the limit after each click; returns how each click ended
// (crashed for those after an abort).
std::vector<Opened> openInChild(const char* method, const std::string& path, std::size_t notes,
                                const std::vector<std::function<void()>>& limits) {
    SharedArray<Opened> endings(limits.size(), Opened::crashed);
    memorylimit::inChild([&] {
        OpeningApp app(method, path);
        for (std::size_t i = 0; i < limits.size(); ++i) {
            const State before(app.h);
            limits[i]();
            app.click();
            memorylimit::lift();
            endings[i] = judge(app.h, before, app.name, notes);
        }
        return 0;
    });
    std::vector<Opened> result;
    for (std::size_t i = 0; i < limits.size(); ++i) result.push_back(endings[i]);
    return result;
}

// The most memory one click takes beyond what the application held before
// it, in a child; 0 when the child crashed.
std::size_t peakOfClick(const char* method, const std::string& path) {
    SharedArray<std::size_t> peak(1, 0);
    memorylimit::inChild([&] {
        OpeningApp app(method, path);
        const std::size_t before = memorylimit::liveBytes();
        memorylimit::resetPeak();
        app.click();
        peak[0] = memorylimit::peakBytes() - before;
        return 0;
    });
    return peak[0];
}

TEST(OpeningALargeFile, GivesItsNotesOrTheReadersTextWithin450MB) {
    ScratchFolder folder;
    for (const char* method : {"Markov Chains", "Motivic Development"}) {
        for (const std::size_t megabytes : {15, 30}) {
            SCOPED_TRACE(std::string(method) + ", " + std::to_string(megabytes) + " MB");
            const std::string path = folder.file("dense-" + std::to_string(megabytes) + ".mid");
            const std::size_t notes = writeDenseNotes(path, megabytes * kMB);
            // A child of its own for each: the notes of one file would leave less room for the next.
            const Opened opened = openInChild(method, path, notes, {[] { memorylimit::limitTo(450 * kMB); }}).front();
            EXPECT_TRUE(opened == Opened::notes || opened == Opened::outOfMemoryText) << ::testing::PrintToString(opened);
        }
    }
}

TEST(OpeningALargeFile, RunningOutAnywhereOnTheWayGivesTheNotesOrTheText) {
    // Caps from far too little to enough, so that each step of the way (the
    // reader's chunk, keys and events, the list of notes and each note) is
    // where memory runs out under one of them.
    ScratchFolder folder;
    const std::string path = folder.file("dense.mid");
    const std::size_t notes = writeDenseNotes(path, kMB);
    std::vector<std::function<void()>> caps;
    for (std::size_t cap = kMB / 4; cap <= 24 * kMB; cap += kMB / 2)
        caps.emplace_back([cap] { memorylimit::capLiveHeap(cap); });
    for (const char* method : {"Markov Chains", "Motivic Development"}) {
        SCOPED_TRACE(method);
        const std::vector<Opened> endings = openInChild(method, path, notes, caps);
        for (std::size_t i = 0; i < endings.size(); ++i)
            EXPECT_TRUE(endings[i] == Opened::notes || endings[i] == Opened::outOfMemoryText)
                << "cap " << 0.25 + 0.5 * static_cast<double>(i) << " MB: " << ::testing::PrintToString(endings[i]);
        EXPECT_EQ(endings.front(), Opened::outOfMemoryText);
        EXPECT_EQ(endings.back(), Opened::notes);
    }
}

TEST(OpeningALargeFile, RunningOutAtTheLastStepThatTakesMemoryChangesNothing) {
    // The Markov method takes the file's name as its label last of all that
    // takes memory, while the file's events and notes are held: a name too
    // long to sit inside its string then takes the click's last bytes. One
    // byte less than the click's peak makes that step fail, with nothing
    // changed yet; the peak itself is enough.
    ScratchFolder folder;
    const std::string path = folder.file("a piece whose name is longer than a short string.mid");
    const std::size_t notes = writeDenseNotes(path, kMB / 4);
    const std::size_t peak = peakOfClick("Markov Chains", path);
    ASSERT_GT(peak, 0u);
    for (const auto& [cap, expected] : {std::pair{peak - 1, Opened::outOfMemoryText}, std::pair{peak, Opened::notes}}) {
        const Opened opened = openInChild("Markov Chains", path, notes, {[cap] { memorylimit::capLiveHeap(cap); }}).front();
        EXPECT_EQ(opened, expected) << "cap " << cap << " bytes, the click's peak " << peak;
    }
}

}  // namespace
}  // namespace apptest

