// The fonts and pictures the program loads from the data folder.
#include "data_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

using namespace datatest;

namespace {

// The names are 3 + 15 + 37 = 55; the first test pins that count, so adding or removing a name
// means changing it there too.
const char* const kStaffPictures[] = {
    "ClaveSol.png", "ClaveFa.png", "sharp.png",
    "21.png", "31.png", "41.png", "22.png", "32.png", "42.png", "24.png", "34.png", "44.png",
    "28.png", "38.png", "48.png", "216.png", "316.png", "416.png",
    "dwhole.png", "whole.png",
    "ddhalf.png", "udhalf.png", "dhalf.png", "uhalf.png",
    "ddquarter.png", "udquarter.png", "dquarter.png", "uquarter.png",
    "ddeighth.png", "udeighth.png", "deighth.png", "ueighth.png",
    "ddsixteenth.png", "udsixteenth.png", "dsixteenth.png", "usixteenth.png",
    "ddthirtysecond.png", "udthirtysecond.png", "dthirtysecond.png", "uthirtysecond.png",
    "dsixtyfourth.png", "usixtyfourth.png",
    "sdwhole.png", "swhole.png", "sdhalf.png", "shalf.png", "sdquarter.png", "squarter.png",
    "sdeighth.png", "seighth.png", "sdsixteenth.png", "ssixteenth.png",
    "sdthirtysecond.png", "sthirtysecond.png", "ssixtyfourth.png",
};

// Decodes a picture and checks it holds something: white ink on transparency.
void expectInkOnTransparency(const std::filesystem::path& path, Picture& picture) {
    // Every failure below is tagged with the file's path.
    SCOPED_TRACE(path.string());
    // An ASSERT here returns from this helper only, so the caller's loop goes on to the next file.
    ASSERT_TRUE(readPng(path, picture)) << regenerateAdvice();
    ASSERT_GT(picture.width, 0);
    ASSERT_GT(picture.height, 0);
    // Only fully transparent (alpha 0) and fully opaque (alpha 255) pixels are counted.
    // Antialiased edges, such as alpha 128, count as neither and are not colour-checked.
    size_t inked = 0, transparent = 0;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        if (picture.rgba[i + 3] == 0) ++transparent;
        if (picture.rgba[i + 3] == 255) {
            ++inked;
            // The sum reaches 765 only when red, green and blue are each 255.
            EXPECT_EQ(picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2], 3 * 255) << "ink not white";
        }
    }
    // Both counts are required, so a blank picture fails and so does a fully opaque one.
    EXPECT_GT(inked, 0u);
    EXPECT_GT(transparent, 0u);
}

}  // namespace

TEST(DataPictures, EveryStaffPictureDecodes) {
    // 3 + 15 + 37 is 55, the length of the list above.
    EXPECT_EQ(std::size(kStaffPictures), 3u + 15u + 37u);
    for (const char* name : kStaffPictures) {
        Picture picture;
        expectInkOnTransparency(dataDir() / "GUI" / "Notes" / name, picture);
    }
}

TEST(DataPictures, ButtonIconsAreFortyAndRhythmIconsThirtyPixelsSquare) {
    // These six button icons must be 40 by 40 pixels.
    for (const char* name : {"infinite.png", "compose.png", "save.png", "play.png", "pause.png", "stop.png"}) {
        Picture picture;
        expectInkOnTransparency(dataDir() / "GUI" / name, picture);
        EXPECT_EQ(picture.width, 40) << name;
        EXPECT_EQ(picture.height, 40) << name;
    }
    // iconN1 to iconN12 must be 30 by 30 pixels.
    for (int i = 1; i <= 12; ++i) {
        std::string name = "iconN" + std::to_string(i) + ".png";
        Picture picture;
        expectInkOnTransparency(dataDir() / "GUI" / name, picture);
        EXPECT_EQ(picture.width, 30) << name;
        EXPECT_EQ(picture.height, 30) << name;
    }
}

TEST(DataPictures, NotesSitOnTheEdgeTheirAnchorNames) {
    // Stem-up and whole notes are drawn from the bottom edge, so their
    // notehead touches it; a stem-down note hangs from its top edge, so
    // ink reaches within a pixel of the top.
    for (const char* name : {"whole.png", "dwhole.png", "uquarter.png", "ueighth.png", "usixtyfourth.png"}) {
        Picture p;
        ASSERT_TRUE(readPng(dataDir() / "GUI" / "Notes" / name, p)) << regenerateAdvice();
        int bottom = 0;
        // This takes the strongest alpha along the bottom row. Anything over 32 of 255 counts as
        // ink touching that edge.
        for (int x = 0; x < p.width; ++x) bottom = std::max<int>(bottom, p.alpha(x, p.height - 1));
        EXPECT_GT(bottom, 32) << name;
    }
    for (const char* name : {"dquarter.png", "ddeighth.png", "dsixtyfourth.png"}) {
        Picture p;
        ASSERT_TRUE(readPng(dataDir() / "GUI" / "Notes" / name, p)) << regenerateAdvice();
        int top = 0;
        // This takes the strongest alpha in row index 5 from the top, which must exceed half
        // opacity.
        for (int x = 0; x < p.width; ++x) top = std::max<int>(top, p.alpha(x, 5));
        EXPECT_GT(top, 128) << name;
    }
}

TEST(DataFonts, BothFontsAreSfntFiles) {
    for (const char* name : {"Lekton-Regular.ttf", "CLEFFA.TTF"}) {
        std::ifstream in(dataDir() / "GUI" / name, std::ios::binary);
        ASSERT_TRUE(in) << name << ": " << regenerateAdvice();
        std::string magic(4, '\0');
        in.read(magic.data(), 4);
        // These are the sfnt magic values: 00 01 00 00 for TrueType outlines, "true", and "OTTO"
        // for CFF outlines.
        EXPECT_TRUE(magic == std::string("\0\1\0\0", 4) || magic == "true" || magic == "OTTO") << name;
        in.seekg(0, std::ios::end);
        // More than 10000 bytes rules out a stub or an error page saved under the font's name.
        EXPECT_GT(in.tellg(), 10000) << name;
    }
}

// FreeType fits a TrueType font with its own auto-hinter only when the font
// holds no instructions; the panel's small text relies on it.
TEST(DataFonts, PanelFontHoldsNoHintingInstructions) {
    std::ifstream in(dataDir() / "GUI" / "Lekton-Regular.ttf", std::ios::binary);
    ASSERT_TRUE(in) << regenerateAdvice();
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // sfnt numbers are big-endian. file.at throws on a truncated file, which fails the test
    // instead of reading past the end.
    const auto number = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<std::uint8_t>(file.at(at + i));
        return value;
    };
    std::map<std::string, std::uint32_t> tables;   // tag -> offset
    // The table count is a 16-bit value at offset 4. Table records start at 12 and are 16 bytes
    // each: tag, checksum, offset and length, so the offset sits at +8.
    for (std::uint32_t i = 0, count = number(4, 2); i < count; ++i)
        tables[file.substr(12 + 16 * i, 4)] = number(12 + 16 * i + 8, 4);
    // These three tables carry TrueType hinting code and its control values.
    for (const char* tag : {"fpgm", "prep", "cvt "}) EXPECT_EQ(tables.count(tag), 0u) << tag;
    ASSERT_EQ(tables.count("maxp"), 1u);
    // maxSizeOfInstructions is the 16-bit field at offset 26 of the version 1.0 maxp table.
    EXPECT_EQ(number(tables["maxp"] + 26, 2), 0u) << "maxSizeOfInstructions";
}
