/*
 * Reads the preference as a whole number first and, failing that, as a float with the caller's
 * fallback.
 */
#include "Game/Framework/StoredFloatPreference.h"

#include <cstdint>
#include <limits>

#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/PlayerPrefs.h"

namespace Framework
{
float StoredFloatPreference(const char* key, float fallback)
{
    constexpr int32_t kNoWholeNumber = std::numeric_limits<int32_t>::min();
    const int32_t whole = RevazErevav::PlayerPrefs::GetInt(Text(key), kNoWholeNumber);
    // The smallest 32-bit integer stands for "absent", so a stored 0 is returned as 0.0.
    if (whole != kNoWholeNumber)
        return static_cast<float>(whole);
    return RevazErevav::PlayerPrefs::GetFloat(Text(key), fallback);
}
}
