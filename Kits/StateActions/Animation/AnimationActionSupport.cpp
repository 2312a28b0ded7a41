/*
 * Looks up a game object's legacy Animation, testing the object first so that callers can pass an
 * unchecked target and test only the result.
 */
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
}
