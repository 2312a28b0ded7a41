/*
 * Detaches the object from its parent at start and afterwards copies that parent's x and y each
 * frame, so it moves along without inheriting the parent's rotation or scale. LateUpdate depends
 * on the target that Start stored.
 */
#include "Game/Presentation/ReparentAndFollow.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

void ReparentAndFollow::Start()
{
    RevazErevav::Transform* transform = get_transform();
    RevazErevav::Transform* parent = transform->get_parent();
    if (parent == nullptr)
    {
        RevazErevav::Object::Destroy(this);
        return;
    }
    // Stored before the move, since get_parent answers the grandparent afterwards.
    followTarget = parent;
    transform->set_parent(parent->get_parent());
    transform->set_rotation(RevazErevav::Quaternion::get_identity());
}

void ReparentAndFollow::LateUpdate()
{
    // Once the target is gone, the object stays where it last was.
    if (!Framework::IsAlive(followTarget))
        return;
    RevazErevav::Transform* transform = get_transform();
    const RevazErevav::Vector3 target = followTarget->get_position();
    // The object keeps its own z, so its depth does not change.
    transform->set_position(RevazErevav::Vector3(target.x, target.y, transform->get_position().z));
}

SCRIPT_MEMBERS(ReparentAndFollow)
{
    SCRIPT_FIELD(followTarget).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}
