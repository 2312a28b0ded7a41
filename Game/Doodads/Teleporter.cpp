/*
 * Moves the hero to a target point when he uses the door, and refuses uses that follow too
 * closely. InRange and Idle tell the hero whether the door is on offer, and OnInteract checks the
 * shared lock before calling Warp.
 */
#include "Game/Doodads/Teleporter.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/TransformParameter.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

ScriptArrayOf<System::Type*>* Teleporter::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(1);
    (*types)[0] = ScriptSystemTypeOf<TransformParameter>();
    return types;
}

void Teleporter::InRange()
{
    // The flag lets repeated calls through only once per change, so the hero is told on arrival
    // and, through Idle, on leaving.
    if (m_inRange)
        return;
    if (Tobbin* hero = Tobbin::get_instance())
        hero->SetCanInteract(this, true);
    m_inRange = true;
}

void Teleporter::Idle()
{
    if (!m_inRange)
        return;
    if (Tobbin* hero = Tobbin::get_instance())
        hero->SetCanInteract(this, false);
    m_inRange = false;
}

void Teleporter::OnInteract()
{
    const float now = SE::Time::get_time();
    // The time is shared, so the door he arrives at is locked too and cannot send him straight
    // back: after a use at 10.0, any door refuses until the clock has passed 10.3.
    if (now <= m_lastDoorTime + _waitBetweenDoorUses)
    {
        Framework::LogInfo("[" + ScriptRuntime::FormatFloat(now, "") +
                           "] Not opening door because it was opened too recently.");
        return;
    }
    Warp();
    // Reached also when Warp found no target, so such a use starts the lock as well.
    m_lastDoorTime = now;
}

void Teleporter::Warp()
{
    auto* target = GetParameter<TransformParameter>();
    if (target == nullptr)
        return;
    const SE::Vector2 to = target->get_position();
    Tobbin* hero = Framework::Required(Tobbin::get_instance());
    // The grounding call comes before the move, and a hero without a live movement controller is
    // still moved.
    if (TobbinMovementController* movement = hero->get_tobbinMovementController(); Framework::IsAlive(movement))
        movement->GoToGroundAtRoomChange();
    hero->get_transform()->set_position(SE::Vector3(to.x, to.y, 0.0f));
    if (AudioSingleton* sounds = AudioSingleton::get_instance())
        sounds->PlaySound(AudioSingletonEnum::WarpOut, true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Teleporter)
{
    SCRIPT_STATIC_FIELD(m_lastDoorTime).Private();
    SCRIPT_FIELD(m_inRange).Private().NotSerialized();
}
