// BoneColorAtFrame: the bone character demo's script. On the fifth frame it sees, it colours the
// bone "Body" of the character on its game object green at full weight, once, and logs it.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class BoneColorAtFrame : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BoneColorAtFrame, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "BoneColorAtFrame")
public:
    static constexpr int32_t kColorFrame = 5;

    void Update();

private:
    int32_t m_Frames;
};
