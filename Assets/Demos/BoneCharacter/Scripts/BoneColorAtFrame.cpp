/*
 * Counts Updates and acts on exactly one of them, so a character missing on that frame is logged
 * and not tried again.
 */
#include "Assets/Demos/BoneCharacter/Scripts/BoneColorAtFrame.h"

#include <string>

#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"

namespace
{
void Write(BoneColorAtFrame* self, const std::string& text, int32_t level = 0)
{
    InternalCalls::Debug::Internal_Log::Call(level, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void BoneColorAtFrame::Update()
{
    // The count rises before the test: with kColorFrame at 5, counts 1 to 4 return, 5 goes on and
    // 6 onwards return again.
    if (++m_Frames != kColorFrame)
        return;
    auto* character = GetComponent<ZiruvoZedez::BoneAnimation>();
    if (!RevazErevav::Object::op_Implicit(character))
    {
        Write(this, "BoneColorAtFrame: no bone animation on this game object", 2);
        return;
    }
    character->SetBoneColor(ScriptRuntime::StringNewUTF8("Body"),
                            RevazErevav::Color(0.0f, 1.0f, 0.0f, 1.0f), 1.0f);
    Write(this, "Body green at frame " + std::to_string(m_Frames));
}

SCRIPT_MEMBERS(BoneColorAtFrame)
{
    SCRIPT_FIELD(m_Frames).Private();
    SCRIPT_METHOD(Update);
}
