#include "Game/Framework/FakeWaitLoader.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane
{
namespace
{
// Waits for the end of the frame, then the extra wait, then runs the actual load.
bool WaitThenLoadStep(FrameworkRoutine& routine)
{
    auto* loader = static_cast<FakeWaitLoader*>(routine.self);
    switch (routine.state)
    {
    case 0:
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    case 1:
        if (loader->addWaitSeconds > 0.0f)
            return routine.Yield(2, ScriptNew<RevazErevav::WaitForSeconds>(loader->addWaitSeconds));
        [[fallthrough]];
    case 2:
        // Another load of this loader finished meanwhile and took its host (and answered the
        // pending callback): nothing is left for this one.
        if (!Framework::IsAlive(loader->m_coroutineMgr))
            return false;
        return routine.Yield(3, loader->m_coroutineMgr->StartCoroutine(loader->DoLoadObject()));
    default:
        return false;
    }
}
}

void FakeWaitLoader::DispatchResult(bool success)
{
    isError = !success;
    Report(success);
    DestroyHost();
}

ScriptObject* FakeWaitLoader::LoadRoutine()
{
    return FrameworkRoutine::Make(&WaitThenLoadStep, this);
}
}

SCRIPT_MEMBERS(Corvane::FakeWaitLoader)
{
    builder.Abstract();
    SCRIPT_FIELD(addWaitSeconds).NotSerialized();
}
