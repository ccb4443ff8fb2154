#pragma once
// Plays the application's composition in time on the piano samples.
//
// Musical time is counted in frames: when a figure starts, its length is
// turned into a whole number of frames from the tempo and the toolkit's
// measured frame rate, and the frame loop calls updatePlayback() once per
// frame. Starting a figure writes its text to the console, stops the sample
// that sounds, starts the new note's sample and hands the figure to the staff
// view.

#include <functional>
#include <memory>
#include <optional>

#include "engine/Figure.h"
#include "staff/SampleBank.h"

namespace staff {

class StaffView;

class Player {
public:
    // Frames per second to count durations with; the default asks the toolkit
    // for its measured rate (60 until frames have been measured).
    using FrameRateSource = std::function<double()>;

    static constexpr int kDefaultTempo = 120;
    static constexpr int kLowestTempo = 1;

    // The player steps through `composition` itself, never a copy, so figures
    // appended while it plays are played too. It does not own the composition
    // nor the staff view: both must outlive it.
    Player(const engine::FigureSequence& composition, StaffView& staffView,
                  int tempo = kDefaultTempo);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // ---- Set-up ------------------------------------------------------------
    // Gives the player its piano (start-up: setSampleBank(loadPianoSamples())).
    // With no bank every note is silent.
    void setSampleBank(std::unique_ptr<SampleBank> samples);
    void setFrameRateSource(FrameRateSource source);

    // ---- Transport ---------------------------------------------------------
    // Starts the composition from its first figure, whatever played before
    // (a sample still sounding rings out). An empty composition leaves the
    // player idle.
    void startPlayback();
    // One frame's step; the frame loop calls it only while isStopped() is false.
    void updatePlayback();
    // Ends playback at once; the last note rings out. Leaves the pause flag.
    void stopPlayback();
    // Holds the current figure, silent, on every frame while set; clearing it
    // counts on from where it stopped without restarting the sample.
    void setPaused(bool paused) { paused_ = paused; }
    // Tempo in quarter notes per minute; values below 1 are taken as 1.
    void setTempo(int tempo);

    // ---- State -------------------------------------------------------------
    int tempo() const { return tempo_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return stopped_; }   // no playback in progress
    bool isPlaying() const { return playing_; }   // started and not yet ended
    int currentIndex() const { return currentIndex_; }
    int frameCounter() const { return frameCounter_; }
    int figureFrames() const { return figureFrames_; }
    int soundingSample() const { return soundingSample_; } // -1 for none

    // Frames a figure lasts at a tempo and frame rate, or nothing for a code
    // without a length (13), which keeps the length of the figure before it.
    static std::optional<int> framesOf(int figureCode, int tempo, double framesPerSecond);

private:
    void startFigure(double framesPerSecond);
    void silenceSoundingSample();
    int figureCount() const;

    const engine::FigureSequence& composition_;
    StaffView& staffView_;
    std::unique_ptr<SampleBank> samples_;
    FrameRateSource frameRate_;

    int tempo_;
    int frameCounter_ = 0;
    int figureFrames_ = 0;
    int currentIndex_ = 0;
    bool stopped_ = true;
    bool playing_ = false;
    bool paused_ = false;
    int soundingSample_ = -1;
};

} // namespace staff
