// The rows of the system font table: the faces the platform's own font files hold, by platform
// version, so the first font enumeration opens only the files the table does not list.
#include <cstdint>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/text/OSFonts.h"

namespace system_font_table
{
// The platform versions a row belongs to.
enum Versions : uint32_t
{
    kBelow8_0 = 1,
    k8_0 = 2,
    k8_1 = 4,
    k8_2 = 8,
    kAll = kBelow8_0 | k8_0 | k8_1 | k8_2,
};

struct Row
{
    const char* fileKey;
    int32_t faceIndex;
    const char* family;
    const char* style;
    int32_t styleFlags;
    int32_t faceFlags;
    uint32_t versions;
};

// Up to 8.1 the classic collections are filed under "_H_" keys, from 8.2 on under their plain
// names (the interface face of "HelveticaNeue" among them).
const Row kRows[] = {
    {"Arial", 0, "Arial", "Regular", 0, 2137, kAll},
    {"ArialBold", 0, "Arial", "Bold", 2, 2137, kAll},
    {"ArialBoldItalic", 0, "Arial", "Bold Italic", 3, 2137, kAll},
    {"Fallback", 0, ".PhoneFallback", "Regular", 0, 2073, kAll},
    {"LastResort", 0, ".LastResort", "Regular", 0, 2073, kAll},
    {"AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073, kAll},
    {"Zapfino", 0, "Zapfino", "Regular", 1, 2073, kAll},
    {"Symbol", 0, "Symbol", "Regular", 0, 2075, kAll},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537, kAll},
    {"AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105, kBelow8_0 | k8_0 | k8_1},
    {"AppleColorEmoji_2x", 0, "Apple Color Emoji", "Regular", 0, 2105, k8_2},
    {"AlNile", 1, "Al Nile", "Bold", 2, 2073, kAll},
    {"AlNile", 3, ".Al Nile PUA", "Bold", 2, 2073, k8_1 | k8_2},
    {"_H_HelveticaNeue", 0, "Helvetica Neue", "Regular", 0, 2137, kBelow8_0 | k8_0 | k8_1},
    {"_H_HelveticaNeue", 10, "Helvetica Neue", "Medium Italic", 0, 2137, kBelow8_0 | k8_0 | k8_1},
    {"_H_HelveticaNeue", 12, ".Helvetica Neue Interface", "Bold Italic", 3, 2137, k8_0 | k8_1},
    {"HelveticaNeue", 4, ".Helvetica NeueUI", "Regular", 0, 2137, k8_2},
    {"HelveticaNeue", 12, ".Helvetica Neue Interface", "Bold Italic", 3, 2137, k8_2},
    {"Damascus", 1, "Damascus", "Semi Bold", 0, 2073, kBelow8_0 | k8_0},
    {"Damascus", 1, ".Damascus PUA", "Regular", 0, 2073, k8_1 | k8_2},
    {"Keycaps", 0, ".Keycaps", "Keys", 2, 2137, kBelow8_0 | k8_1 | k8_2},
    {"Keycaps", 0, ".Keycaps", "Keys", 0, 2137, k8_0},
    {"Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601, k8_0},
    {"Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 537, k8_1 | k8_2},
    {"SanFranciscoText-RegularG1", 0, ".San Francisco Text", "Regular G1", 0, 537, k8_2},
    {"DB_LCD_Temp-Black", 0, "DB LCD Temp", "Black", 0, 2073, kAll},
};

uint32_t CurrentVersion()
{
    const iphone::PlatformVersionFlags& flags = iphone::GetPlatformVersionFlags();
    if (flags.atLeast8_2)
        return k8_2;
    if (flags.atLeast8_1)
        return k8_1;
    if (flags.atLeast8_0)
        return k8_0;
    return kBelow8_0;
}
} // namespace system_font_table

void FillSystemFontTable(SystemFontTable& table)
{
    if (!table.empty())
        return;
    const uint32_t version = system_font_table::CurrentVersion();
    for (const system_font_table::Row& row : system_font_table::kRows)
        if ((row.versions & version) != 0)
            AddSystemFontTableEntry(table, row.fileKey, row.faceIndex, row.family, row.style, row.styleFlags,
                                    row.faceFlags);
}
