/*
 * Creates an animation under a parent, optionally plays a start clip, and plays its main clip when
 * the awaited event id arrives. OnInit gathers prefab, parent and clip names from the parameters,
 * then subscribes to pause events; OnDestroy unsubscribes. A missing prefab or parent leaves the
 * animation null, which the later steps check for.
 */
#include "Game/Doodads/AnimOnEventDoodad.h"

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/EventDoodadSupport.h"
#include "Game/Doodads/WaitForEventIdDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
namespace
{
// Event handlers are plain functions with an untyped target, so this one casts both arguments back
// and forwards to the member.
void HandleAnimOnEventPause(ScriptObject* target, ScriptObject* record)
{
    static_cast<AnimOnEventDoodad*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}
}

ScriptArrayOf<System::Type*>* AnimOnEventDoodad::get_doodadParameterTypes()
{
    // Starts from the base's types so that the event id parameters stay in the list.
    ScriptArrayOf<System::Type*>* types = DoodadParameters::CombineTypes(
        WaitForEventIdDoodad::get_doodadParameterTypes(), ScriptSystemTypeOf<AnimPrefabParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<ClipNameParameter>());
}

void AnimOnEventDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    // The order matters: the base fills the parameter map, the prefab must be known before the art
    // is created, and the start clip needs both the art and the names.
    WaitForEventIdDoodad::OnInit(doodadParams);
    GetPrefabAndParent();
    InstantiateArt();
    GetClipNames();
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&HandleAnimOnEventPause, this));
    if (anim != nullptr && !IsEmptyId(startClipName))
        anim->Play(startClipName);
}

void AnimOnEventDoodad::GetPrefabAndParent()
{
    AnimPrefabParameter* parameter = GetParameter<AnimPrefabParameter>();
    if (parameter == nullptr || !Framework::IsAlive(parameter))
        return;
    // Stored unchecked; InstantiateAnim tests both for being alive and returns null otherwise.
    animPrefab = parameter->get_animPrefab();
    animParent = parameter->get_animParent();
}

void AnimOnEventDoodad::InstantiateArt()
{
    if (animPrefab != nullptr)
        anim = InstantiateAnim(animPrefab, animParent);
}

void AnimOnEventDoodad::GetClipNames()
{
    if (ClipNameParameter* parameter = GetParameter<ClipNameParameter>())
    {
        // Without this parameter both names stay null and no start clip is played.
        clipName = parameter->get_clipName();
        startClipName = parameter->get_startClipName();
    }
}

void AnimOnEventDoodad::OnEventId(ScriptString*)
{
    if (m_played)
        return;
    if (anim != nullptr)
        anim->Play(clipName);
    // Set even when there is no animation, so the first matching id is used up either way.
    m_played = true;
}

void AnimOnEventDoodad::HandlePauseEvent(PauseEvent* e)
{
    // Passes the event's flag on, so one handler both freezes and resumes the art.
    if (anim != nullptr)
        anim->Pause(e->get_paused());
}

void AnimOnEventDoodad::OnDestroy()
{
    // Names the same function and target as the registration in OnInit; the two must be changed
    // together.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&HandleAnimOnEventPause, this));
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnimOnEventDoodad)
{
    SCRIPT_FIELD(m_played).Private().NotSerialized();
    SCRIPT_FIELD(clipName).Private().NotSerialized();
    SCRIPT_FIELD(startClipName).Private().NotSerialized();
    SCRIPT_FIELD(animPrefab).Private().NotSerialized();
    SCRIPT_FIELD(animParent).Private().NotSerialized();
    SCRIPT_METHOD(OnDestroy);
}
