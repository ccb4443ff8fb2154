#pragma once
// The scrolling grand staff in the lower-left corner of the window.
//
// Every frame the staff view draws a treble and a bass staff with clefs and
// a 2/4 time signature, and the figures the player has started: each enters
// at the right end of the staff (x 684) as it starts to sound, scrolls to the
// left at a speed set by the newest figure's length and the tempo, fades in
// as it enters and fades out near the clefs. Notes above 83 are drawn one or
// two octaves lower under an octave mark. Coordinates are window pixels of
// the 1024 x 768 window, x to the right and y downwards.
//
// Drawing is split in two: composeFrame() moves the figures and lists what
// to draw (a StaffScene, checked by the tests), drawScene() puts that on the
// screen with the toolkit; drawStaff() does both.

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Figure.h"
#include "staff/Notation.h"
#include "toolkit/Image.h"
#include "toolkit/Types.h"

namespace staff {

// Which picture a scene mark draws.
enum class StaffPicture { TrebleClef, BassClef, TimeSignature, Sharp, Figure };

// One thing drawn, in drawing order.
struct StaffMark {
    enum class Kind { Line, Picture, Text };
    Kind kind = Kind::Line;
    tk::Color color;
    float x = 0, y = 0;   // line start, picture anchor point, or text position
    float x2 = 0, y2 = 0; // line end
    StaffPicture picture = StaffPicture::Figure;
    int pictureIndex = 0; // in the time-signature or figure picture list
    std::string_view text; // "8va-", "2-8va" or "----"
};
using StaffScene = std::vector<StaffMark>;

class StaffView {
public:
    // A figure on the staff: the figure, its x and the picture it is drawn with.
    struct ShownFigure {
        std::shared_ptr<const engine::Figure> figure;
        float x = 0;
        int pictureIndex = 0;
    };

    // The staff's fixed geometry.
    static constexpr float kEntryX = 684;    // where a started figure enters
    static constexpr float kStaffLeft = 20;
    static constexpr float kStaffRight = 704;
    static constexpr float kFadeOutEnd = 40; // fully transparent from here leftwards
    static constexpr float kPictureScale = 0.2f;
    static constexpr float kTravelMargin = 20; // a figure moves its width plus this while it sounds
    static constexpr float kOctaveMarkY = 578;
    static constexpr int kWindowHeight = 768;
    // A safety net against pieces that never scroll (figures without a
    // length from the start) or crawl (a frame rate far below 60): beyond
    // this many, the oldest figure leaves the staff even if it could still
    // be seen. In ordinary play figures stand 20 pixels apart or more and
    // some 35 fit on the staff.
    static constexpr std::size_t kMostShownFigures = 2048;

    StaffView();
    StaffView(const StaffView&) = delete;
    StaffView& operator=(const StaffView&) = delete;

    // ---- Set-up ------------------------------------------------------------
    // Loads the clefs, the sharp, the 15 time signatures and the 37 figure
    // pictures from "GUI/Notes/"; called once by the application's start-up.
    // A picture that cannot be loaded stays empty (the toolkit logs it): it
    // draws nothing and counts as 0 pixels wide.
    void loadStaffImages();

    // ---- Figures -----------------------------------------------------------
    // Called by the player when a figure starts to sound: puts it at the
    // entry point and sets the speed of every shown figure so that it moves
    // its drawn width plus 20 pixels during its length, reckoned at 60 frames
    // per second and `tempo` quarters a minute. A figure without a length
    // (code 13) keeps the previous speed.
    void addFigure(std::shared_ptr<const engine::Figure> figure, int tempo);
    // Called by the player when playback starts or stops: empties the staff
    // and closes any open octave mark.
    void clearFigures();
    // Called by the "STOP" event: empties the staff.
    void resetStaff();

    // ---- Scrolling ---------------------------------------------------------
    float scrollSpeed() const { return scrollSpeed_; }
    // Called by the "PAUSE" event: parks the speed and stands every figure still.
    void pauseScrolling();
    // Called when unpausing: puts the parked speed back.
    void resumeScrolling();

    // ---- Drawing -----------------------------------------------------------
    // Called every frame by the application's draw step, with alpha blending
    // on: the staff lines in `staffColor` (the control panel's fill colour)
    // and the figures in `figureColor` (the score panel's fill colour), both
    // taken opaque; the figures' alpha is the fade.
    void drawStaff(tk::Color staffColor, tk::Color figureColor);
    // Moves every shown figure one frame to the left and lists what to draw.
    // The list is reused from frame to frame.
    const StaffScene& composeFrame(tk::Color staffColor, tk::Color figureColor);
    // Draws a scene made by composeFrame with the loaded pictures.
    void drawScene(const StaffScene& scene) const;

    // ---- State -------------------------------------------------------------
    const std::deque<ShownFigure>& shownFigures() const { return shown_; }
    bool octaveMarkOn() const { return octaveMarkOn_; }
    bool doubleOctaveMarkOn() const { return doubleOctaveMarkOn_; }
    int timeSignatureIndex() const { return kTwoFourTimeSignature; }
    // Pixel width of a figure picture (0 when it is missing).
    int figurePictureWidth(int pictureIndex) const;

    // The alpha of a figure at x whose picture is `pictureWidth` pixels wide:
    // rising from 0 over its drawn width left of the entry point, 255 across
    // the staff, falling to 0 between x 80 and x 40, and 0 beyond.
    static int fadeAlpha(float x, int pictureWidth);

private:
    struct OctaveMarks {
        bool single = false;
        bool dual = false;
    };

    void composeFigure(const ShownFigure& shown, tk::Color figureColor, OctaveMarks& marks);
    void dropVanishedFigures();
    void dropFrontFigure();
    const tk::Image* pictureOf(StaffPicture picture, int index) const;

    tk::Image trebleClef_;
    tk::Image bassClef_;
    tk::Image sharp_;
    std::vector<tk::Image> timeSignatures_;
    std::vector<tk::Image> figurePictures_;

    float scrollSpeed_ = 0;
    float savedScrollSpeed_ = 0;
    std::deque<ShownFigure> shown_; // oldest first, so leftmost first
    bool octaveMarkOn_ = false;
    bool doubleOctaveMarkOn_ = false;
    // The octave marks as left by the last note dropped from the front of the
    // staff; the figures after it start from these rather than from the marks
    // carried over from the previous frame.
    std::optional<OctaveMarks> marksAfterDropped_;
    StaffScene scene_;
};

} // namespace staff
