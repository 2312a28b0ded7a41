/*
 * Starts the fall of the stalactites in the scene and sets or fades the room's darkness. The fall
 * action ends on entry, without waiting for the drops. The darkness action does likewise unless it
 * fades; then OnEnter works out the rate and DoUpdate applies it until the time is up, sets the
 * target and ends with the event.
 */
#include "Game/Enemies/Bosses/CaveBossStalactiteActions.h"

#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/Bosses/CaveBossStalactite.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Time/GameTime.h"
#include "Game/Visuals/DarknessManager.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void StalactiteFallAction::OnEnter()
{
    NpcAction::OnEnter();
    ScriptArrayOf<CaveBossStalactite*>* stalactites = SE::Object::FindObjectsOfType<CaveBossStalactite>();
    // Each stalactite draws its own warning length, so one order gives staggered drops.
    for (int32_t i = 0; stalactites != nullptr && i < stalactites->GetLength(); ++i)
        (*stalactites)[i]->Fall();
    Finish();
}

void SetDarknessAction::SetAlpha(float value)
{
    if (DarknessManager* darkness = DarknessManager::get_instance(); Framework::IsAlive(darkness))
        darkness->set_alpha(value);
    else
        Framework::LogError(kNoDarkness);
}

void SetDarknessAction::Fin()
{
    EndWith(this, finishedEvent);
}

void SetDarknessAction::OnEnter()
{
    NpcAction::OnEnter();
    if (!doFade)
    {
        SetAlpha(targetAlpha);
        Fin();
        return;
    }
    elapsedTime = 0.0f;
    DarknessManager* darkness = DarknessManager::get_instance();
    if (!Framework::IsAlive(darkness))
    {
        Framework::LogError(kNoDarkness);
        // The action keeps running here; DoUpdate still ends it once the duration has passed.
        return;
    }
    // A rate per second: from 0.2 to 0.8 over 2 seconds it is 0.3. With a duration of 0 it goes
    // unused, as the first DoUpdate jumps to the target.
    increment = (targetAlpha - darkness->get_alpha()) / duration;
}

void SetDarknessAction::DoUpdate()
{
    if (!doFade)
        return;
    const float dt = GameTime::get_deltaTime();
    elapsedTime += dt;
    if (elapsedTime < duration)
    {
        // Without darkness the steps are skipped; the end below still reports it.
        if (DarknessManager* darkness = DarknessManager::get_instance(); Framework::IsAlive(darkness))
            darkness->set_alpha(darkness->get_alpha() + increment * dt);
        return;
    }
    SetAlpha(targetAlpha);
    Fin();
}
}

SCRIPT_MEMBERS(Corvane::Speck::StalactiteFallAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SetDarknessAction)
{
    SCRIPT_FIELD(targetAlpha);
    SCRIPT_FIELD(doFade);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(increment).Private().NotSerialized();
}
