/*
 * Brings the engine up before a program's tests and takes it down after them. The optional
 * managers are created last and removed first, so they exist only while the engine runs.
 */
#include "Tests/Support/KitTestEnvironment.h"

#include <cstdarg>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptClassManager.h"

namespace
{
int SwallowStartConsole(int, const char*, va_list)
{
    return 0;
}
}

void KitTestEnvironment::SetUp()
{
    StartEngine(EngineStartOptions());
    ScriptClassManager& scripting = GetScriptClassManager();
    // In force only while scripting awakes; setting the hook back to null below lets messages from
    // the tests through again.
    SetConsolePrinterHook(&SwallowStartConsole);
    scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, m_KitAssembly});
    scripting.AwakeFromLoad(kAwakeDefault);
    SetConsolePrinterHook(nullptr);
    if (!m_WithTimeManagers)
        return;
    SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
    SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
}

void KitTestEnvironment::TearDown()
{
    if (m_WithTimeManagers)
    {
        for (int slot : {kTimeManagerSlot, kDelayedCallManagerSlot})
        {
            DestroySingleObject(GetManagerFromContext(slot));
            // The slot is emptied so that ShutdownEngine does not find a pointer to a destroyed
            // manager in the context.
            SetManagerInContext(slot, nullptr);
        }
    }
    ShutdownEngine();
}
