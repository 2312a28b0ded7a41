// Plays "run" on an instance of the prefab and flashes every bone's colour every five seconds of
// game time.
#pragma once

#include "Game/Presentation/CvAnim.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/ObjectModel.h"

class FlashBoneTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FlashBoneTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "FlashBoneTest")
public:
    void Start();
    void Update();

    Corvane::Speck::CvAnim* m_ziruvoZedezPrefab = nullptr;
    RevazErevav::Color startColor{1.0f, 0.0f, 0.0f, 1.0f};
    float startBlendingWeight = 0.5f;
    RevazErevav::Color endingColor{0.5f, 0.5f, 0.5f, 1.0f};
    float endBlendWeight = 0.9f;
    float duration = 1.5f;
    int32_t iterations = 14;
    bool resetOnFinish = true;

private:
    ZiruvoZedez::BoneAnimation* m_boneAnim = nullptr;
    float m_lastFlashTime = 0.0f;
};
