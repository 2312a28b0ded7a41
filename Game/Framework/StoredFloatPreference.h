// The reader of a preference written as a float. Script code over the engine's PlayerPrefs.
#pragma once

namespace Framework
{
// A whole number under the key (a hand-edited or seeded preferences file: 0 for 0.0) is the same
// value, not a missing one; the fallback when the key holds neither.
float StoredFloatPreference(const char* key, float fallback);
}
