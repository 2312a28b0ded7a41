/*
 * Hurts the hero through one path: the first contact and each later physics step both end in
 * OnTobbinTriggerEnter, which deals the damage. Awake puts the object on the layer its trigger
 * works on.
 */
#include "Game/Doodads/Spikes.h"

#include "Game/Characters/HitBox.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void Spikes::Awake()
{
    if (get_gameObject()->get_layer() != TobbinLayers::_doodadsTrigger)
        get_gameObject()->set_layer(TobbinLayers::_doodadsTrigger);
}

void Spikes::OnTobbinTriggerEnter()
{
    // The hero must exist here. The spikes' own position goes along as the source of the damage.
    Framework::Required(Tobbin::get_instance())->TakeDamage(get_position(), 1.0f);
}

// Entry is reported only once, so without this a hero whose invulnerability runs out while he
// stands in the spikes would not be hurt again.
void Spikes::OnTriggerStay(SE::Collider* colliderThatTriggered)
{
    if (colliderThatTriggered == nullptr)
        return;
    Tobbin* hero = colliderThatTriggered->GetComponent<Tobbin>();
    // The call is virtual, so a class that overrides the entry handler changes the effect of
    // staying as well.
    if (Framework::IsAlive(hero) && !hero->get_isTobbinInvulnerable())
        OnTobbinTriggerEnter();
}
}

SCRIPT_MEMBERS(Corvane::Speck::Spikes)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerStay);
}
