/*
 * Awake adds two script delegates to the sprite animator, which then calls back into OnFrame and
 * OnCompleted. Each delegate needs a method handle, found by name at run time, so the strings
 * given to OwnMethod must change together with the handlers' names.
 */
#include "Assets/Demos/EngineTour/Scripts/SpriteFrameLog.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/TypedLookups.h"

namespace
{
const ScriptMethod* OwnMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<SpriteFrameLog>();
    // Only the name is compared and the first match wins, so a handler's name has to be unique in
    // the class.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

void Write(SpriteFrameLog* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void SpriteFrameLog::Awake()
{
    sk2dSpriteAnimator* animator = GetComponent<sk2dSpriteAnimator>();
    if (!RevazErevav::Object::op_Implicit(animator))
    {
        Write(this, "SpriteFrameLog: no sprite animator on this game object");
        return;
    }
    // Combining keeps the listeners already on the event, which a plain assignment would drop.
    animator->AnimationEventTriggered = ScriptDelegateCombine(
        animator->AnimationEventTriggered, ScriptDelegateCreate<AnimationEventTriggeredEvent>(this, OwnMethod("OnFrame")));
    animator->AnimationCompleted = ScriptDelegateCombine(
        animator->AnimationCompleted, ScriptDelegateCreate<AnimationCompletedEvent>(this, OwnMethod("OnCompleted")));
}

void SpriteFrameLog::OnFrame(sk2dSpriteAnimator*, sk2dSpriteAnimationClip* clip, int32_t frame)
{
    // A null clip is passed on as a null name instead of being read.
    Write(this, Sk2d::UTF8(clip != nullptr ? clip->name : nullptr) + " frame " + std::to_string(frame));
}

void SpriteFrameLog::OnCompleted(sk2dSpriteAnimator*, sk2dSpriteAnimationClip* clip)
{
    Write(this, Sk2d::UTF8(clip != nullptr ? clip->name : nullptr) + " completed");
}

SCRIPT_MEMBERS(SpriteFrameLog)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnFrame);
    SCRIPT_METHOD(OnCompleted);
}
