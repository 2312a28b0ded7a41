// Rich-text tags: the tags b, i, color, size, material and quad of a UTF-16 text become a list
// of TextFormatChange records, the text itself untouched. Tags that do not nest properly drop
// the whole list, so every tag of such a text shows as plain text. Uses core/strings.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/text/TextFormat.h"

// Fills changes (emptied first) with the text's tags in order; a quad tag gives an opening and
// a zero-length closing record at the same start.
void ParseRichText(const uint16_t* text, int32_t length, TextFormatChanges& changes);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (hex digits not checked) or one of the colour names,
// compared ASCII case-insensitively; anything else is opaque white.
ColorRGBA32 ParseRichTextColor(const std::string& value);

// Every closing record closes the innermost open record with the same tag bits, and none is
// left open.
bool ValidateRichTextNesting(const TextFormatChanges& changes);
