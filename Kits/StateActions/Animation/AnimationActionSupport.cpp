#include "Kits/StateActions/Animation/AnimationActionSupport.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
SE::Animation* AnimationOf(SE::GameObject* gameObject)
{
    if (!SE::ObjectRef<SE::GameObject>(gameObject))
        return nullptr;
    SE::ObjectRef<SE::Animation> animation = ScriptViewAs<SE::Animation>(gameObject->get_animation());
    return animation ? animation.Get() : nullptr;
}

SE::GameObject* OwnerOptionTarget(FsmStateAction* action, FsmOwnerDefault* ownerDefault)
{
    if (Deref(ownerDefault)->get_OwnerOption() == OwnerDefaultOption::UseOwner)
        return action->get_Owner();
    return ReadValue(ownerDefault->get_GameObject()).Get();
}
}
