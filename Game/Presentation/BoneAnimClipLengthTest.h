// Plays `m_clipName` on a child instance of the prefab whenever `m_startTest` is set, and when
// the clip's length in game time has passed logs the frame it shows out of its frames.
#pragma once

#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/ObjectModel.h"

class BoneAnimClipLengthTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BoneAnimClipLengthTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "BoneAnimClipLengthTest")
public:
    void Start();
    void Update();

    ZiruvoZedez::BoneAnimation* m_prefabToTest = nullptr;
    ScriptString* m_clipName = nullptr;
    bool m_startTest = false;

private:
    float m_endTime = 0.0f;
    bool m_testRunning = false;
    ZiruvoZedez::BoneAnimation* m_animInstance = nullptr;
};
