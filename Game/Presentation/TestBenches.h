// Components the developers drop into a scene: static decoration merged into one mesh, two test
// benches over bone animations (a clip's frame count checked at its length's end, bone colour
// flashes every five seconds).
#pragma once

#include "Game/Presentation/Anim.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/Sk2d/SpriteAnimation.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

// Merges the meshes of its object and everything below into one child "ComboMesh" at local depth
// `depth`, drawn with the first renderer's material; the merged renderers are switched off.
class CMeshCombiner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CMeshCombiner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CMeshCombiner")
public:
    void Start();
    void OnDestroy();

    float depth = 0.0f;

private:
    RevazErevav::GameObject* m_pComboObj = nullptr;
};

// Plays `m_clipName` on a child instance of the prefab whenever `m_startTest` is set, and when
// the clip's length in game time has passed logs the frame it shows out of its frames.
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

// Plays "run" on an instance of the prefab and flashes every bone's colour every five seconds of
// game time.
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
