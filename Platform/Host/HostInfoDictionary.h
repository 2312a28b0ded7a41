// The application's information dictionary: the bundle's own settings that the host reads (the
// status bar's visibility and style, the launch storyboard, the supported orientations, the
// loading indicator's style). The program's bundle carries none here, so every key is missing
// unless a test or a tester sets the dictionary. Main thread.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// An object (empty until set).
const nlohmann::json& GetHostInfoDictionary();
// Sets the dictionary (an object; anything else empties it) and returns the one it replaces.
nlohmann::json SetHostInfoDictionary(nlohmann::json info);

// Typed reads: a missing key, or a value of another type, answers the fallback.
bool HostInfoBool(const char* key, bool fallback);
int HostInfoInteger(const char* key, int fallback);
// Null when missing or not a text.
const std::string* HostInfoString(const char* key);
// The texts of an array value (other elements skipped); empty when missing.
std::vector<std::string> HostInfoStrings(const char* key);
