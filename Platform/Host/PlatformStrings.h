// The platform's own strings and their conversions to and from the engine's UTF-8 strings.
// A platform string holds UTF-16 code units, as the platform's text objects do; the
// conversions are strict: text that is not well formed converts to the empty string rather
// than to something else. Includes nothing of the engine.
#pragma once

#include <string>

using PlatformString = std::u16string;

// The UTF-8 text of a platform string; empty for null or for a string with a lone surrogate.
std::string PlatformStringToUTF8(const PlatformString* text);
// A platform string of UTF-8 text (up to its terminating zero); empty for null or for text that
// is not valid UTF-8 (bad or cut-off sequences, overlong forms, surrogates, beyond U+10FFFF).
PlatformString UTF8ToPlatformString(const char* text);
// The same for an engine string, all of its bytes.
PlatformString EngineStringToPlatformString(const std::string& text);
