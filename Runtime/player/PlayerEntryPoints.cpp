/*
 * Tells the engine and then the scripts that the connected screens changed, stopping after the
 * engine event when scripts or their rebuild method are unavailable.
 */
#include "Runtime/player/PlayerEntryPoints.h"

#include "Runtime/handheld/PlatformEvents.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace PlayerEntryPoints
{
void UpdateDisplayList(const std::vector<void*>& screens)
{
    RaiseDisplayListChanged();
    const ScriptingManager* manager = GetScriptingManagerIfExists();
    if (manager == nullptr)
        return;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    if (common.recreateDisplayList.IsEmpty())
        return;
    // Each native handle travels as a pointer-sized integer in the order given, so the main screen
    // stays at index 0. An empty screen list still calls the script method, with an empty array.
    ScriptArray* handles =
        ScriptingArrayNew(common.intPtr, sizeof(void*), static_cast<int32_t>(screens.size()));
    for (size_t i = 0; i < screens.size(); ++i)
        ScriptingArraySetPointer(handles, static_cast<int32_t>(i), screens[i]);
    ScriptingInvocation invocation(common.recreateDisplayList);
    invocation.arguments.AddArray(handles);
    invocation.Invoke();
}
}
