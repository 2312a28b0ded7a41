// Sprite sheets drawn as text: frames of pixel art, one character a pixel, with a palette.
// Readable files (the game's art under Assets/Demos/Game/Art/) that the data builder turns into
// atlas pixels. The format, a line at a time:
//
//   # a comment                      blank lines and comments are skipped
//   color Y 255 214 64               a palette entry: character, red, green, blue, alpha (255 if left out)
//   color O 196 120 24 255
//   frame coin1                      a frame named with letters, digits, '_' and '-'
//   ..YYYY..                         its rows, top row first, all as wide as the first
//   .YOOOOY.
//
// '.' is always clear (0, 0, 0, 0) and cannot be given a colour; a palette character is any
// printable character but '.', '#' and the space, defined once, before a row uses it. A row has no
// spaces; a frame has at least one row, is at most kMaxFrameSide pixels on each side, and its name
// is used once in a file. Every refusal names the file and the line.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace SpriteSheet
{
constexpr int kMaxFrameSide = 256;

using Rgba = std::array<uint8_t, 4>;

struct Frame
{
    std::string name;
    int line = 0;                  // where its "frame" line stands
    std::vector<std::string> rows; // top row first, every row as wide as the frame
    int Width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int Height() const { return static_cast<int>(rows.size()); }
};

struct Sheet
{
    std::map<char, Rgba> palette; // '.' included, always clear
    std::vector<Frame> frames;    // in file order

    const Frame* FindFrame(std::string_view name) const;
    // RGBA bytes of the frame, top row first.
    std::vector<uint8_t> Pixels(const Frame& frame) const;
};

// Reads a whole sheet; false with "<fileName>:<line>: <reason>" in `error` on the first fault.
bool ReadSpriteSheet(std::string_view text, const std::string& fileName, Sheet& sheet, std::string& error);
}
