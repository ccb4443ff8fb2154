#include "staff/StaffView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "toolkit/toolkit.h"

namespace staff {
namespace {

constexpr std::array<float, 5> kTrebleLines = {608, 618, 628, 638, 648};
constexpr std::array<float, 5> kBassLines = {688, 698, 708, 718, 728};
constexpr tk::Point kTrebleClefAt = {20, 598};
constexpr tk::Point kBassClefAt = {20, 688};
constexpr tk::Point kUpperTimeSignatureAt = {55, 603};
constexpr tk::Point kLowerTimeSignatureAt = {55, 683};
constexpr float kSharpOffset = 10;     // the sharp sits this far left of and above the note
// A note's height puts its drawing point at the bottom of the notehead for a
// stem-up pitch (the picture stands on it) and at the top of the notehead for
// a stem-down pitch (the picture hangs from it). Two pictures cannot follow
// that with one layout, and would show a plainly wrong pitch, a staff space
// off, without these corrections of one notehead height (11 pixels shown):
// - the whole notes have no stem and always stand on their bottom edge, so at
//   a stem-down pitch they go this much lower, down onto their line or space;
constexpr float kWholeNoteDrop = 11;
// - the sharp is laid out to centre on a notehead below its drawing point
//   (stem down), so beside a stem-up note it goes this much higher.
constexpr float kStemUpSharpLift = 11;
constexpr float kLedgerLeft = 5;       // a ledger line runs from x - 5 ...
constexpr float kLedgerRight = 20;     // ... to x + 20
constexpr float kOctaveMarkOffset = 2; // an octave mark starts this far left of its note
constexpr double kFramesPerSecond = 60; // the scrolling assumes this rate, whatever the real one
constexpr float kFadeLength = 40;      // the fade-out runs from x 80 down to x 40

constexpr tk::Color opaque(tk::Color c) { return c.withAlpha(255); }

// A fade value to an alpha: truncated toward zero; below 0 (also minus
// infinity and not-a-number) is fully transparent.
int toAlpha(float value) {
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<int>(value);
}

// The x at which a figure has moved its drawn width left of the entry point.
float fullyShownX(int pictureWidth) {
    return static_cast<float>(StaffView::kEntryX - 0.2 * pictureWidth);
}

// Rises from 0 at the entry point to 255 at fullyShownX, and on beyond.
// A picture 0 pixels wide gives minus infinity left of the entry point.
float fadeInValue(float x, int pictureWidth) {
    return (x - StaffView::kEntryX) * 255.0f / (fullyShownX(pictureWidth) - StaffView::kEntryX);
}

// 255 at x 80, 0 at x 40, below 0 beyond.
float fadeOutValue(float x) { return (x - StaffView::kFadeOutEnd) * 255.0f / kFadeLength; }

// A picture is shown at a fifth of its size, in whole pixels: the renderer
// would drop the fraction anyway, and from the top, which would lift a
// picture standing on its bottom edge by a pixel off its line.
float shownSize(int pixels) {
    if (pixels <= 0) return 0;
    return std::max(1.0f, std::round(StaffView::kPictureScale * static_cast<float>(pixels)));
}

StaffMark line(float x1, float y1, float x2, float y2, tk::Color color) {
    StaffMark m;
    m.kind = StaffMark::Kind::Line;
    m.color = color;
    m.x = x1;
    m.y = y1;
    m.x2 = x2;
    m.y2 = y2;
    return m;
}

StaffMark picture(StaffPicture which, int index, float x, float y, tk::Color color) {
    StaffMark m;
    m.kind = StaffMark::Kind::Picture;
    m.color = color;
    m.picture = which;
    m.pictureIndex = index;
    m.x = x;
    m.y = y;
    return m;
}

StaffMark text(std::string_view words, float x, float y, tk::Color color) {
    StaffMark m;
    m.kind = StaffMark::Kind::Text;
    m.color = color;
    m.text = words;
    m.x = x;
    m.y = y;
    return m;
}

tk::Image loadNotePicture(std::string_view file) {
    tk::Image image;
    image.loadImage(std::string(kNotePictureFolder) + std::string(file));
    return image;
}

} // namespace

StaffView::StaffView() { scene_.reserve(64); }

// ---- Set-up -------------------------------------------------------------------

void StaffView::loadStaffImages() {
    octaveMarkOn_ = false;
    doubleOctaveMarkOn_ = false;
    trebleClef_ = loadNotePicture(kTrebleClefFile);
    bassClef_ = loadNotePicture(kBassClefFile);
    sharp_ = loadNotePicture(kSharpFile);

    timeSignatures_.clear();
    for (int i = 0; i < kTimeSignaturePictureCount; ++i)
        timeSignatures_.push_back(loadNotePicture(timeSignatureFile(i)));

    // Figures stand on their bottom-left corner, except the stem-down notes,
    // which hang from their top-left corner.
    figurePictures_.clear();
    for (int i = 0; i < kFigurePictureCount; ++i) {
        tk::Image image = loadNotePicture(figurePictureFile(i));
        image.setRelativeAnchor(0, hangsFromTop(i) ? 0.0f : 1.0f);
        figurePictures_.push_back(std::move(image));
    }

    shown_.clear();
    marksAfterDropped_.reset();
}

int StaffView::figurePictureWidth(int pictureIndex) const {
    if (pictureIndex < 0 || pictureIndex >= static_cast<int>(figurePictures_.size())) return 0;
    return figurePictures_[static_cast<std::size_t>(pictureIndex)].pixelWidth();
}

// ---- Figures ------------------------------------------------------------------

void StaffView::addFigure(std::shared_ptr<const engine::Figure> figure, int tempo) {
    if (!figure) return;
    const engine::Note* note = figure->asNote();
    const int index = figurePictureIndex(note == nullptr, figure->figureCode, note ? note->pitch : 0);
    shown_.push_back({figure, kEntryX, index});

    const std::optional<float> quarters = quarterUnits(figure->figureCode);
    if (!quarters) return; // no length: the previous speed holds
    if (tempo < 1) tempo = 1;
    const auto framesPerQuarter = static_cast<float>((60.0 / tempo) / (1.0 / kFramesPerSecond));
    const auto travel =
        static_cast<float>(kPictureScale * static_cast<double>(figurePictureWidth(index)) + kTravelMargin);
    scrollSpeed_ = travel / (*quarters * framesPerQuarter);
}

void StaffView::clearFigures() {
    shown_.clear();
    marksAfterDropped_.reset();
    octaveMarkOn_ = false;
    doubleOctaveMarkOn_ = false;
}

void StaffView::resetStaff() {
    shown_.clear();
    marksAfterDropped_.reset();
}

// ---- Scrolling ----------------------------------------------------------------

void StaffView::pauseScrolling() {
    savedScrollSpeed_ = scrollSpeed_;
    scrollSpeed_ = 0;
}

void StaffView::resumeScrolling() { scrollSpeed_ = savedScrollSpeed_; }

// ---- Drawing ------------------------------------------------------------------

int StaffView::fadeAlpha(float x, int pictureWidth) {
    const float fadeIn = fadeInValue(x, pictureWidth);
    if (fadeIn < 255) return toAlpha(fadeIn);
    const float fadeOut = fadeOutValue(x);
    if (fadeOut < 255) return toAlpha(fadeOut);
    return 255;
}

void StaffView::drawStaff(tk::Color staffColor, tk::Color figureColor) {
    drawScene(composeFrame(staffColor, figureColor));
}

const StaffScene& StaffView::composeFrame(tk::Color staffColor, tk::Color figureColor) {
    scene_.clear();
    const tk::Color ink = opaque(staffColor);
    for (const float y : kTrebleLines) scene_.push_back(line(kStaffLeft, y, kStaffRight, y, ink));
    for (const float y : kBassLines) scene_.push_back(line(kStaffLeft, y, kStaffRight, y, ink));
    scene_.push_back(picture(StaffPicture::TrebleClef, 0, kTrebleClefAt.x, kTrebleClefAt.y, ink));
    scene_.push_back(picture(StaffPicture::BassClef, 0, kBassClefAt.x, kBassClefAt.y, ink));
    scene_.push_back(picture(StaffPicture::TimeSignature, kTwoFourTimeSignature,
                             kUpperTimeSignatureAt.x, kUpperTimeSignatureAt.y, ink));
    scene_.push_back(picture(StaffPicture::TimeSignature, kTwoFourTimeSignature,
                             kLowerTimeSignatureAt.x, kLowerTimeSignatureAt.y, ink));

    // The octave marks run on from the last note drawn, across frames.
    OctaveMarks marks = marksAfterDropped_.value_or(OctaveMarks{octaveMarkOn_, doubleOctaveMarkOn_});
    for (ShownFigure& shown : shown_) {
        shown.x -= scrollSpeed_;
        composeFigure(shown, figureColor, marks);
    }
    octaveMarkOn_ = marks.single;
    doubleOctaveMarkOn_ = marks.dual;

    dropVanishedFigures();
    return scene_;
}

void StaffView::composeFigure(const ShownFigure& shown, tk::Color figureColor, OctaveMarks& marks) {
    const float x = shown.x;
    const tk::Color color =
        opaque(figureColor).withAlpha(fadeAlpha(x, figurePictureWidth(shown.pictureIndex)));
    const engine::Figure& figure = *shown.figure;
    const engine::Note* note = figure.asNote();

    float y = 0;
    if (note == nullptr) {
        y = static_cast<float>(kWindowHeight - restHeight(figure.figureCode));
    } else {
        const int p = note->pitch;
        const std::optional<int> height = noteHeight(p);
        if (!height) return; // no place on the staff: left out of the drawing
        y = static_cast<float>(kWindowHeight - *height);
        const bool up = stemUp(p);

        if (hasSharp(p)) {
            const float sharpY = y - kSharpOffset - (up ? kStemUpSharpLift : 0.0f);
            scene_.push_back(picture(StaffPicture::Sharp, 0, x - kSharpOffset, sharpY, color));
        }

        const LedgerLines ledgers = ledgerLinesOf(p);
        for (int i = 0; i < ledgers.count; ++i) {
            const float ly = ledgers.y[static_cast<std::size_t>(i)];
            scene_.push_back(line(x - kLedgerLeft, ly, x + kLedgerRight, ly, color));
        }

        // An octave mark opens over the first note of a run above 83 and
        // continues as dashes over the next ones.
        const float markX = x - kOctaveMarkOffset;
        switch (octaveShift(p)) {
            case 0:
                marks = {};
                break;
            case 1:
                if (!marks.single) {
                    scene_.push_back(text("8va-", markX, kOctaveMarkY, color));
                    marks = {true, false};
                } else {
                    scene_.push_back(text("----", markX, kOctaveMarkY, color));
                }
                break;
            default:
                if (!marks.dual) {
                    scene_.push_back(text("2-8va", markX, kOctaveMarkY, color));
                    marks = {false, true};
                } else {
                    scene_.push_back(text("----", markX, kOctaveMarkY, color));
                }
                break;
        }

        // At a stem-down pitch only the whole notes stand on their bottom edge.
        if (!up && !hangsFromTop(shown.pictureIndex)) y += kWholeNoteDrop;
    }
    scene_.push_back(picture(StaffPicture::Figure, shown.pictureIndex, x, y, color));
}

// Figures only move left, and the oldest are leftmost, so the figures that
// can never be seen again form the front of the list. Dropping them changes
// no drawing: only the octave mark they leave to the next notes is kept.
void StaffView::dropVanishedFigures() {
    while (!shown_.empty()) {
        const ShownFigure& front = shown_.front();
        const int width = figurePictureWidth(front.pictureIndex);
        const float fadeIn = fadeInValue(front.x, width);
        // Left of 40 the fade-out is at or below 0, and stays there; the fade
        // takes it once the fade-in has reached 255 (or can never rise).
        const bool gone = front.x <= kFadeOutEnd && (fadeIn >= 255 || width == 0);
        if (!gone && shown_.size() <= kMostShownFigures) break;
        dropFrontFigure();
    }
}

void StaffView::dropFrontFigure() {
    const engine::Note* note = shown_.front().figure->asNote();
    if (note != nullptr && noteHeight(note->pitch)) {
        switch (octaveShift(note->pitch)) {
            case 0: marksAfterDropped_ = OctaveMarks{false, false}; break;
            case 1: marksAfterDropped_ = OctaveMarks{true, false}; break;
            default: marksAfterDropped_ = OctaveMarks{false, true}; break;
        }
    }
    shown_.pop_front();
}

const tk::Image* StaffView::pictureOf(StaffPicture which, int index) const {
    const auto at = [index](const std::vector<tk::Image>& list) -> const tk::Image* {
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return &list[static_cast<std::size_t>(index)];
    };
    switch (which) {
        case StaffPicture::TrebleClef: return &trebleClef_;
        case StaffPicture::BassClef: return &bassClef_;
        case StaffPicture::Sharp: return &sharp_;
        case StaffPicture::TimeSignature: return at(timeSignatures_);
        case StaffPicture::Figure: return at(figurePictures_);
    }
    return nullptr;
}

void StaffView::drawScene(const StaffScene& scene) const {
    for (const StaffMark& mark : scene) {
        tk::setColor(mark.color);
        switch (mark.kind) {
            case StaffMark::Kind::Line:
                tk::strokeLine(mark.x, mark.y, mark.x2, mark.y2);
                break;
            case StaffMark::Kind::Picture:
                if (const tk::Image* image = pictureOf(mark.picture, mark.pictureIndex); image && image->isLoaded())
                    image->drawInRect(mark.x, mark.y, shownSize(image->pixelWidth()), shownSize(image->pixelHeight()));
                break;
            case StaffMark::Kind::Text:
                tk::drawBuiltinFontText(std::string(mark.text), mark.x, mark.y);
                break;
        }
    }
}

} // namespace staff
