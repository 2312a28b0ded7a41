/*
 * Alternates an object's local scale through a routine that OnEnable starts and OnDisable stops.
 */
#include "Game/Presentation/TwoScaleFlipper.h"

#include "Game/Framework/FrameworkRoutine.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;
}
}

namespace
{
// Start scale, a wait, end scale, a wait, for as long as the component runs.
bool FlipStep(FrameworkRoutine& routine)
{
    auto* flipper = static_cast<TwoScaleFlipper*>(routine.self);
    const bool atStart = routine.state == 0;
    flipper->get_transform()->set_localScale(atStart ? flipper->m_startScale : flipper->m_endScale);
    // Yields the other state with the current scale's wait; the default times give 1 second at
    // start and 0.5 at end.
    return routine.Yield(atStart ? 1 : 0,
                         ScriptNew<RevazErevav::WaitForSeconds>(atStart ? flipper->m_timeInStart : flipper->m_timeInEnd));
}
}

void TwoScaleFlipper::OnEnable()
{
    StartCoroutine(FrameworkRoutine::Make(&FlipStep, this));
}

void TwoScaleFlipper::OnDisable()
{
    // Must precede the scale reset, and keeps a later OnEnable from running two loops at once.
    StopAllCoroutines();
    get_transform()->set_localScale(m_startScale);
}

SCRIPT_MEMBERS(TwoScaleFlipper)
{
    SCRIPT_FIELD(m_startScale);
    SCRIPT_FIELD(m_endScale);
    SCRIPT_FIELD(m_timeInStart);
    SCRIPT_FIELD(m_timeInEnd);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
