/*
 * Update counts frames, feeds the animator, then compares the base layer's name hash with the one
 * kept from the previous call. Without an animator the call ends before the count moves, so the
 * trigger waits for five Updates that did find one.
 */
#include "Assets/Demos/Animator/Scripts/AnimatorDemo.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/AnimatorTypes.h"

namespace
{
void Write(AnimatorDemo* self, const std::string& text, int32_t level = 0)
{
    InternalCalls::Debug::Internal_Log::Call(level, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void AnimatorDemo::Update()
{
    auto* animator = GetComponent<RevazErevav::Animator>();
    if (!RevazErevav::Object::op_Implicit(animator))
    {
        Write(this, "AnimatorDemo: no animator on this game object", 2);
        return;
    }
    if (++m_Frames == kTriggerFrame)
        animator->SetTrigger(ScriptRuntime::StringNewUTF8("Go"));
    animator->Update(kStep);

    const RevazErevav::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    const int32_t previous = m_StateHash;
    // Stored before the early return, so the first Update only records a starting state and a
    // later change is reported once.
    m_StateHash = state.get_nameHash();
    if (previous == 0 || previous == m_StateHash)
        return;
    for (const char* name : {"Left", "Right"})
    {
        if (state.IsName(ScriptRuntime::StringNewUTF8(name)))
            Write(this, std::string("Animator state ") + name);
    }
}

SCRIPT_MEMBERS(AnimatorDemo)
{
    SCRIPT_FIELD(m_Frames).Private();
    SCRIPT_FIELD(m_StateHash).Private();
    SCRIPT_METHOD(Update);
}
