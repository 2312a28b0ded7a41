/*
 * Checks the reader of text sprite sheets and the conversion of JSON pictures to pixels.
 * ReadSpriteSheet turns text into a palette and named frames, or into a message that starts with
 * file and line; Sheet::Pixels then gives a frame four bytes per pixel, top row first.
 * PicturePixels does the same job for rows and a palette given as JSON, checked against a size the
 * caller passes. The faulty inputs stand in tables, each with the message it must produce.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tools/SpriteSheet/PicturePixels.h"
#include "Tools/SpriteSheet/SpriteSheet.h"

namespace
{
// Carriage returns end only the first two lines, and two lines are indented, so one sheet covers
// both kinds of line end and the trimming.
const char* const kCoinSheet = "# the coin turning\r\n"
                               "color Y 255 214 64\r\n"
                               "  color o 10 20 30 40\n"
                               "\n"
                               "frame coin_1\n"
                               "  .YY.  \n"
                               "Yo.Y\n"
                               "frame coin-2\n"
                               "oo\n";
}

// Frames keep their rows top first; comments, blank lines, indentation and line ends in either
// form are skipped; a colour without alpha is opaque and '.' is clear.
TEST(SpriteSheet, FramesAreReadWithTheirPalette)
{
    SpriteSheet::Sheet sheet;
    std::string error;
    ASSERT_TRUE(SpriteSheet::ReadSpriteSheet(kCoinSheet, "Art/coin.txt", sheet, error)) << error;
    ASSERT_EQ(sheet.frames.size(), 2u);
    const SpriteSheet::Frame* coin = sheet.FindFrame("coin_1");
    ASSERT_NE(coin, nullptr);
    // Lines count from 1 and include skipped ones: a comment, two colours and a blank line come
    // before this frame.
    EXPECT_EQ(coin->line, 5);
    EXPECT_EQ(coin->Width(), 4);
    EXPECT_EQ(coin->Height(), 2);
    EXPECT_EQ(coin->rows, (std::vector<std::string>{".YY.", "Yo.Y"}));
    EXPECT_EQ(sheet.FindFrame("coin-2")->rows, std::vector<std::string>{"oo"});
    // Names match whole; a common beginning is not enough.
    EXPECT_EQ(sheet.FindFrame("coin"), nullptr);

    const std::vector<uint8_t> pixels = sheet.Pixels(*coin);
    // 4 by 2 pixels of 4 bytes each.
    ASSERT_EQ(pixels.size(), 32u);
    // The first row is ".YY.", so the bytes begin with one clear pixel and one Y, whose missing
    // alpha became 255.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 0, 255, 214, 64, 255}));
    // The 'o' is in row 1, column 1: pixel 1 * 4 + 1 = 5, which starts at byte 20.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + 20, pixels.begin() + 24), (std::vector<uint8_t>{10, 20, 30, 40}));
}

TEST(SpriteSheet, FaultsNameTheFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"color Y 1 2 3\nframe a\nYY\nY\n", "Art/bad.txt:4: this row is 1 pixels wide, frame \"a\" is 2"},
        {"color Y 1 2 3\nframe a\nYQ\n", "Art/bad.txt:3: 'Q' (column 2) is not in the palette"},
        {"frame a\nY\ncolor Y 1 2 3\n", "Art/bad.txt:2: 'Y' (column 1) is not in the palette"},
        {"frame a\n.\xc3\xa9\n", "Art/bad.txt:2: byte 195 (column 2) is not in the palette"},
        {"color Y 1 2 256\n", "Art/bad.txt:1: a colour is \"color C RED GREEN BLUE [ALPHA]\""},
        {"color YY 1 2 3\n", "Art/bad.txt:1: a colour is"},
        {"color Y 1 2\n", "Art/bad.txt:1: a colour is"},
        {"color . 1 2 3\n", "Art/bad.txt:1: '.' is always clear"},
        {"color # 1 2 3\n", "Art/bad.txt:1: a palette character is printable"},
        {"color Y 1 2 3\ncolor Y 1 2 3\n", "Art/bad.txt:2: 'Y' is given a colour twice"},
        {"\n\nframe a\n\nframe b\n.\n", "Art/bad.txt:3: frame \"a\" has no rows"},
        {"frame a\n.\nframe b\n", "Art/bad.txt:3: frame \"b\" has no rows"},
        {"frame a\n.\nframe a\n.\n", "Art/bad.txt:3: frame \"a\" is drawn twice"},
        {"frame a/b\n.\n", "Art/bad.txt:1: a frame is \"frame NAME\""},
        {"frame a b\n.\n", "Art/bad.txt:1: a frame is \"frame NAME\""},
        {"..\nframe a\n", "Art/bad.txt:1: a row before any \"frame\" line"},
        {"frame a\n. .\n", "Art/bad.txt:2: not a row, a \"color\" or a \"frame\" line"},
        {"# nothing\n", "Art/bad.txt:2: the sheet draws no frame"},
        {"", "Art/bad.txt:1: the sheet draws no frame"},
    };
    for (const Case& c : cases)
    {
        // Prints the sheet's text with a failure, since the cases share the same checks.
        SCOPED_TRACE(c.text);
        SpriteSheet::Sheet sheet;
        std::string error;
        EXPECT_FALSE(SpriteSheet::ReadSpriteSheet(c.text, "Art/bad.txt", sheet, error));
        // Finding the message at position 0 means the error starts with it, so a case may give
        // just the beginning of a long message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(SpriteSheet, FramesAreAtMostTheLimitOnEachSide)
{
    const int side = SpriteSheet::kMaxFrameSide;
    const std::string row(static_cast<size_t>(side), '.');
    std::string largest = "frame a\n";
    for (int i = 0; i < side; ++i)
        largest += row + "\n";
    SpriteSheet::Sheet sheet;
    std::string error;
    ASSERT_TRUE(SpriteSheet::ReadSpriteSheet(largest, "big.txt", sheet, error)) << error;
    EXPECT_EQ(sheet.frames[0].Height(), side);

    EXPECT_FALSE(SpriteSheet::ReadSpriteSheet(largest + row + "\n", "big.txt", sheet, error));
    EXPECT_EQ(error, "big.txt:" + std::to_string(side + 2) + ": frame \"a\" is larger than 256 pixels on a side");
    // Here a single row is one pixel too wide, so the width is refused on its own.
    EXPECT_FALSE(SpriteSheet::ReadSpriteSheet("frame a\n" + row + ".\n", "big.txt", sheet, error));
    EXPECT_EQ(error, "big.txt:2: frame \"a\" is larger than 256 pixels on a side");
}

// The painters' form: rows of the picture's size, every letter with a colour of four bytes.
TEST(SpriteSheet, PicturesFromRowsAreCheckedAgainstTheirSize)
{
    using Json = nlohmann::ordered_json;
    // The JSON library reads a list of pairs that begin with strings as an object, so this is a
    // map from letter to colour.
    const Json palette = {{"R", {255, 0, 0, 255}}, {".", {0, 0, 0, 0}}};
    std::vector<uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(SpriteSheet::PicturePixels({{"rows", {"R.", ".R"}}, {"palette", palette}}, 2, 2, pixels, error)) << error;
    EXPECT_EQ(pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255}));

    struct Case
    {
        Json picture;
        const char* message;
    };
    // The cases break the row count, the row width, the letters, the number of colour bytes, the
    // range of a byte (256) and the presence of a palette, one at a time.
    const Case cases[] = {
        {{{"rows", {"R."}}, {"palette", palette}}, "needs 2 \"rows\""},
        {{{"rows", {"R.", "R"}}, {"palette", palette}}, "every row must be 2 pixels wide"},
        {{{"rows", {"R.", "RX"}}, {"palette", palette}}, "the letter 'X' has no colour of four bytes"},
        {{{"rows", {"R.", "RR"}}, {"palette", {{"R", {255, 0, 0}}, {".", {0, 0, 0, 0}}}}}, "the letter 'R' has no colour"},
        {{{"rows", {"R.", "RR"}}, {"palette", {{"R", {256, 0, 0, 1}}, {".", {0, 0, 0, 0}}}}}, "the letter 'R' has no colour"},
        {{{"rows", {"R.", "RR"}}}, "and a \"palette\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture.dump());
        EXPECT_FALSE(SpriteSheet::PicturePixels(c.picture, 2, 2, pixels, error));
        // The message may stand anywhere in the error, unlike in the sheet test, which wants it at
        // the start.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
