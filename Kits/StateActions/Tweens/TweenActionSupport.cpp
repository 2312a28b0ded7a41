#include "Kits/StateActions/Tweens/TweenActionSupport.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
const char* const kAxisNames[] = {"", "x", "y", "z", "xy", "xz", "yz"};
}

SE::Vector3 PositionInParentSpace(SE::GameObject* target, SE::Vector3 worldPosition, int32_t space)
{
    // Only Self reads the parent's frame: a stored value of no member is World here as it is in
    // "islocal", so the point and the move agree.
    if (space != StoredEnum(SE::Space::Self))
        return worldPosition;
    SE::ObjectRef<SE::Transform> parent = target->get_transform()->get_parent();
    return parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

ScriptString* TweenAxisName(int32_t axis)
{
    const bool known = axis >= 0 && axis < static_cast<int32_t>(sizeof(kAxisNames) / sizeof(kAxisNames[0]));
    return KitString(known ? kAxisNames[axis] : "");
}

UpdateTarget ChooseUpdateTarget(FsmGameObject* objectParameter, FsmVector3* vectorParameter)
{
    UpdateTarget target;
    target.vector = IsNone(vectorParameter) ? SE::Vector3::get_zero() : ReadValue(vectorParameter);
    SE::ObjectRef<SE::GameObject> object = IsNone(objectParameter) ? nullptr : ReadValue(objectParameter);
    if (object && IsNone(vectorParameter))
        target.object = object;
    else if (object)
        target.withObject = object;
    return target;
}
}
