/*
 * Keeps a box collider centred on a bone: the bone is looked up by name once at the start, then
 * its offset from this object is written to the collider each frame.
 */
#include "Game/Enemies/ColliderFollowTransform.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Searches depth first, so a match deep under the first child wins over a direct second child. The
// parent itself is not tested.
SE::Transform* FindDescendant(SE::Transform* parent, ScriptString* name)
{
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        SE::Transform* child = parent->GetChild(i);
        if (ScriptRuntime::StringEqualsOrdinal(child->get_name(), name))
            return child;
        if (SE::Transform* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}
}

void ColliderFollowTransform::Start()
{
    boneTransform = transformName != nullptr ? FindDescendant(get_transform(), transformName) : nullptr;
    boxCollider = get_gameObject()->GetComponent<SE::BoxCollider>();
}

void ColliderFollowTransform::Update()
{
    if (!Framework::IsAlive(boneTransform) || !Framework::IsAlive(boxCollider))
        return;
    // A bone at (5, 3, 0) and an object at (2, 1, 0) give the centre (3, 2, 0).
    boxCollider->set_center(boneTransform->get_position() - get_transform()->get_position());
}
}

SCRIPT_MEMBERS(Corvane::Speck::ColliderFollowTransform)
{
    SCRIPT_FIELD(transformName);
    SCRIPT_FIELD(boneTransform).Private();
    SCRIPT_FIELD(boxCollider).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
