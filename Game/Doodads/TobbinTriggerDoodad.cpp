/*
 * Filters trigger contacts down to the hero and passes them to the subclass through
 * OnTobbinTriggerEnter.
 */
#include "Game/Doodads/TobbinTriggerDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
void TobbinTriggerDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    get_gameObject()->set_layer(TobbinLayers::_doodadsTrigger);
}

void TobbinTriggerDoodad::OnTriggerEnter(RevazErevav::Collider* colliderThatTriggered)
{
    if (colliderThatTriggered == nullptr || colliderThatTriggered->get_gameObject()->GetComponent<Tobbin>() == nullptr)
        return;
    OnTobbinTriggerEnter();
    // Read after the hook has run, so a subclass may still change the flag there.
    if (m_repeatable)
        return;
    // Only the collider goes off; the object stays active.
    if (RevazErevav::Collider* own = get_gameObject()->GetComponent<RevazErevav::Collider>())
        own->set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinTriggerDoodad)
{
    // Matches the pure virtual hook: only subclasses can be created.
    builder.Abstract();
    SCRIPT_FIELD(m_repeatable);
    SCRIPT_METHOD(OnTriggerEnter);
}
