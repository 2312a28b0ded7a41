/*
 * Two texture panners add to a stored offset on every update and push it through one helper, while
 * two placement components change an object's parent in Start. Both of those destroy themselves,
 * not their object, when there is no parent to climb from. ReparentAndFollow keeps the old parent
 * as its target, so its LateUpdate depends on Start having run.
 */
#include "Game/Presentation/ScenePlacement.h"

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace
{
void OffsetMainTexture(RevazErevav::GameObject* gameObject, RevazErevav::Vector2 offset)
{
    auto* renderer = Framework::Required(gameObject->GetComponent<RevazErevav::Renderer>());
    Framework::Required(renderer->get_material())->SetTextureOffset(Framework::Text("_MainTex"), offset);
}
}

namespace Corvane::Speck
{
void UvPan::Update()
{
    m_uvTextureOffset = m_uvTextureOffset + m_panVelocity * RevazErevav::Time::get_deltaTime();
    OffsetMainTexture(get_gameObject(), m_uvTextureOffset);
}
}

void pan::Update()
{
    // Speed divides the step, so a larger value pans slower: 2 gives 0.0005 a frame, 0.5 gives
    // 0.002.
    move += 0.001f / Speed;
    OffsetMainTexture(get_gameObject(), RevazErevav::Vector2(move, 0.0f));
}

void Reparent::Start()
{
    RevazErevav::Transform* transform = get_transform();
    if (reparentToParentOf == nullptr)
    {
        RevazErevav::Transform* parent = transform->get_parent();
        if (parent == nullptr)
        {
            RevazErevav::Object::Destroy(this);
            return;
        }
        transform->set_parent(parent->get_parent());
        return;
    }
    // With a reference set, the object becomes a sibling of that transform, and its own parent
    // plays no part.
    transform->set_parent(reparentToParentOf->get_parent());
}

void ReparentAndFollow::Start()
{
    RevazErevav::Transform* transform = get_transform();
    RevazErevav::Transform* parent = transform->get_parent();
    if (parent == nullptr)
    {
        RevazErevav::Object::Destroy(this);
        return;
    }
    // Kept before the move, since afterwards get_parent would return the grandparent.
    followTarget = parent;
    transform->set_parent(parent->get_parent());
    transform->set_rotation(RevazErevav::Quaternion::get_identity());
}

void ReparentAndFollow::LateUpdate()
{
    // The old parent can be destroyed independently now that this object is no longer below it.
    if (!Framework::IsAlive(followTarget))
        return;
    RevazErevav::Transform* transform = get_transform();
    const RevazErevav::Vector3 target = followTarget->get_position();
    // Only x and y are copied; the object's own z stays, which keeps its depth.
    transform->set_position(RevazErevav::Vector3(target.x, target.y, transform->get_position().z));
}

SCRIPT_MEMBERS(Corvane::Speck::UvPan)
{
    SCRIPT_FIELD(m_panVelocity);
    SCRIPT_FIELD(m_uvTextureOffset);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(pan)
{
    SCRIPT_FIELD(move);
    SCRIPT_FIELD(Speed);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Reparent)
{
    SCRIPT_FIELD(reparentToParentOf);
    SCRIPT_METHOD(Start);
}

SCRIPT_MEMBERS(ReparentAndFollow)
{
    SCRIPT_FIELD(followTarget).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}
