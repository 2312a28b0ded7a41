/*
 * Turns its object into a killing volume: placed on the friendly attack layer at depth 0, it
 * matches its box to the reference collider each frame. A trigger contact is traced from collider
 * to hit box to owning NPC, whose death is then started.
 */
#include "Game/Enemies/Bosses/SwampBossNpcKiller.h"

#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Enemies/Bosses/SwampBossPhase1Npc.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void SwampBossNpcKiller::Start()
{
    get_gameObject()->set_layer(TobbinLayers::_friendlyAttackColliders);
    SE::Vector3 position = get_transform()->get_position();
    position.z = 0.0f;
    get_transform()->set_position(position);
}

void SwampBossNpcKiller::Update()
{
    auto* box = get_gameObject()->GetComponent<SE::BoxCollider>();
    if (box != nullptr && Framework::IsAlive(referenceCollider))
        box->set_size(referenceCollider->get_size());
}

// Called on entry and again while contact lasts, so one NPC can receive StartDeath more than once.
// Phase 1 and types derived from it are spared; the other boss phases are not.
void SwampBossNpcKiller::KillNpc(SE::Collider* other)
{
    HitBox* hitBox = other != nullptr ? other->get_gameObject()->GetComponent<HitBox>() : nullptr;
    auto* npc = hitBox != nullptr ? dynamic_cast<Npc*>(hitBox->get_owner()) : nullptr;
    if (npc == nullptr || !Framework::IsAlive(npc) || dynamic_cast<SwampBossPhase1Npc*>(npc) != nullptr)
        return;
    npc->StartDeath(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossNpcKiller)
{
    SCRIPT_FIELD(referenceCollider);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
}
