/*
 * LateUpdate saves the object's world z and replaces it with `z`, and a coroutine begun in Start
 * writes the saved depth back at the end of the frame. The two meet in m_originalZ, so a restore
 * relies on the LateUpdate that ran before it.
 */
#include "Game/Presentation/ForceZRendering.h"

#include "Game/Framework/FrameworkRoutine.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Vectors.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

// Puts the remembered depth back at the end of every frame.
bool RestoreZStep(FrameworkRoutine& routine)
{
    // State 0 is the first run, before any end-of-frame wait, when LateUpdate may not have saved a
    // depth yet.
    if (routine.state > 0)
        static_cast<ForceZRendering*>(routine.self)->RestoreZ();
    // Yielding state 1 again each time keeps the routine going with no end of its own.
    return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
}
}

void ForceZRendering::Start()
{
    StartCoroutine(FrameworkRoutine::Make(&RestoreZStep, this));
}

void ForceZRendering::LateUpdate()
{
    Vector3 position = get_transform()->get_position();
    // Has to be read before the overwrite, or the object's own depth is lost.
    m_originalZ = position.z;
    position.z = z;
    get_transform()->set_position(position);
}

void ForceZRendering::RestoreZ()
{
    // Read afresh so that x and y moves made since LateUpdate are kept.
    Vector3 position = get_transform()->get_position();
    position.z = m_originalZ;
    get_transform()->set_position(position);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ForceZRendering)
{
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(m_originalZ).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}
