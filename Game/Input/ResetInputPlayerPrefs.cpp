/*
 * Removes stored preferences by name, from a delayed coroutine and from destruction. Both paths
 * end in DeleteInputKeys, which takes the names from GetAllKeys, deletes the matching ones and
 * saves. GetAllKeys picks a lister by platform, and a platform without a listing gives an empty
 * array rather than null, so the loop needs no check.
 */
#include "Game/Input/ResetInputPlayerPrefs.h"

#include <string>
#include <sys/stat.h>
#include <vector>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/PropertyLists/Plist.h"
#include "Platform/Host/HostFolders.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
ScriptArrayOf<ScriptString*>* TextArray(const std::vector<std::string>& texts)
{
    auto* array = ScriptNewArray<ScriptString*>(static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = Framework::Text(texts[i]);
    return array;
}

std::string WithoutDocuments(std::string path)
{
    const std::string documents = "/Documents";
    // Searching again from the same index catches a repeat that slides into the gap:
    // "/a/Documents/Documents/b" becomes "/a/Documents/b", then "/a/b".
    for (size_t at = path.find(documents); at != std::string::npos; at = path.find(documents, at))
        path.erase(at, documents.size());
    return path;
}

// The coroutine's body, called once per step. State 0 yields the wait and names state 1 as the
// next; the step after it deletes the keys and returns false, which ends the routine.
bool DeleteInputKeysStep(FrameworkRoutine& routine)
{
    if (routine.state == 0)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(ResetInputPlayerPrefs::kDeleteDelaySeconds));
    ResetInputPlayerPrefs::DeleteInputKeys();
    return false;
}
}

void ResetInputPlayerPrefs::Start()
{
    StartCoroutine(DeleteInputKeysAsync());
}

void ResetInputPlayerPrefs::OnDestroy()
{
    // Runs even when the delayed deletion has already happened; the second pass then finds only
    // keys stored since.
    DeleteInputKeys();
}

ScriptObject* ResetInputPlayerPrefs::DeleteInputKeysAsync()
{
    return FrameworkRoutine::Make(&DeleteInputKeysStep, this);
}

void ResetInputPlayerPrefs::DeleteInputKeys()
{
    // The names are gathered into their own array before the loop starts, so deleting preferences
    // does not disturb the iteration.
    for (ScriptString* key : *GetAllKeys())
    {
        // The marker may stand anywhere in the name, not just at its start.
        if (Framework::Utf8(key).find("__Input") != std::string::npos)
            RevazErevav::PlayerPrefs::DeleteKey(key);
    }
    RevazErevav::PlayerPrefs::Save();
}

ScriptArrayOf<ScriptString*>* ResetInputPlayerPrefs::GetAllKeys()
{
    using RevazErevav::RuntimePlatform;
    switch (RevazErevav::Application::get_platform())
    {
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
        return GetAllWindowsKeys();
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::OSXEditor:
        return GetAllMacKeys();
    default:
        RevazErevav::Debug::LogError(Framework::Text("ResetInputPlayerPrefs::GetAllKeys() - Unsupported platform detected."));
        return TextArray({});
    }
}

ScriptArrayOf<ScriptString*>* ResetInputPlayerPrefs::GetAllWindowsKeys()
{
    RevazErevav::Debug::LogError(Framework::Text(std::string("ResetInputPlayerPrefs::GetAllWindowsKeys() - no registry: ") +
                                                 "the keys of Software\\" + companyName + "\\" + productName +
                                                 " cannot be listed."));
    return TextArray({});
}

ScriptArrayOf<ScriptString*>* ResetInputPlayerPrefs::GetAllMacKeys()
{
    const std::string path = WithoutDocuments(GetHostHomeFolder() + "/Library/Preferences/darev." + companyName + "." +
                                              productName + ".plist");
    struct stat info{};
    // A path that is absent or not a regular file counts as having no preferences, while a file
    // that exists but cannot be parsed raises an error below.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return TextArray({});
    PlistValue top;
    try
    {
        top = Plist::readPlist(path);
    }
    catch (const PlistError& error)
    {
        // Turns the parser's C++ exception into a script one, so callers meet a FormatException.
        Framework::Raise("FormatException", error.what());
    }
    if (!top.Is<PlistDict>())
        Framework::Raise("InvalidCastException", "The preference file's top value is not a dictionary");
    std::vector<std::string> keys;
    // Only the names at the top level are taken; dictionaries nested in the values are not
    // searched.
    for (const auto& [key, value] : top.As<PlistDict>())
        keys.push_back(key);
    return TextArray(keys);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ResetInputPlayerPrefs)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(DeleteInputKeysAsync);
    SCRIPT_METHOD(DeleteInputKeys);
    SCRIPT_METHOD(GetAllKeys);
    SCRIPT_METHOD(GetAllWindowsKeys);
    SCRIPT_METHOD(GetAllMacKeys);
}
