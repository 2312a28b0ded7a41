// ResetInputPlayerPrefs: deletes the stored input settings (every preference key holding
// "__Input") two seconds after the scene starts, or at once when it is destroyed first. The keys
// are listed from the platform's own store: the preference property list on desktop Mac builds;
// Windows keeps them in a registry this system has none of, and the phone offers no listing.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class ResetInputPlayerPrefs : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ResetInputPlayerPrefs, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ResetInputPlayerPrefs")
public:
    static constexpr const char* companyName = "Corvane";
    static constexpr const char* productName = "Brambleton";
    static constexpr float kDeleteDelaySeconds = 2.0f;

    void Start();
    void OnDestroy();
    ScriptObject* DeleteInputKeysAsync();

    // Deletes every listed key holding "__Input", then saves the preferences (also when none went).
    static void DeleteInputKeys();
    static ScriptArrayOf<ScriptString*>* GetAllKeys();
    // No registry here: a logged error and no keys.
    static ScriptArrayOf<ScriptString*>* GetAllWindowsKeys();
    // The keys of the top dictionary of <home>/Library/Preferences/darev.Corvane.Brambleton.plist
    // ("/Documents" taken out of the path); none without the file. A damaged file's error is not
    // caught.
    static ScriptArrayOf<ScriptString*>* GetAllMacKeys();
};
}
