// Presentation components that run on a clock: a scale pulsing and an object expiring on the game
// clock (or the engine's), a material float pulsing and a scale easing in on the game clock, two
// scales flipped by engine seconds, a number counted up for tallies, clips played at random or at
// start, a depth held only while drawing, and the loading caption.
#pragma once

#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/Anim.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
// A uniform scale ping-ponging between the two sizes on the game clock.
class OscillateScale : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(OscillateScale, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "OscillateScale")
public:
    void OnEnable();
    void Update();

    float maximumScale = 0.0f;
    float minimumScale = 0.0f;
    bool m_resetOnEnable = false;

private:
    float m_timer = 0.0f;
};

// Destroys its object once `lifeDuration` seconds of the game clock (or the engine's) have passed.
class DestroyAfterXSeconds : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyAfterXSeconds, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DestroyAfterXSeconds")
public:
    void Update();

    float lifeDuration = 0.0f;
    bool useGameTime = true;

private:
    float m_elapsed = 0.0f;
};

// A float of a private copy of the renderer's material swinging between 0 and 1 at `m_hertz` on
// the game clock (0.5 at game time 0).
class TweenMaterialFloat : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenMaterialFloat, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "TweenMaterialFloat")
public:
    TweenMaterialFloat() : m_floatPropertyName(Framework::Text("_ColorPercent")) {}
    void Awake();
    void Update();

    ScriptString* m_floatPropertyName = nullptr;
    float m_hertz = 0.5f;
    RevazErevav::Material* m_tweeningMaterial = nullptr;
};

// From minScale to maxScale, smooth-stepped over `duration` seconds of the game clock.
class TweenGameObjectScale : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TweenGameObjectScale, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TweenGameObjectScale")
public:
    void Start();
    void OnEnable();
    void Update();

    RevazErevav::Vector3 minScale{};
    RevazErevav::Vector3 maxScale{};
    bool m_restartOnEnable = false;
    float duration = 0.0f;
    float lerpStart = 0.0f;
};

// A number counted from `start` to `final` over `m_countingTime` engine seconds and shown in the
// object's text; `Finished` callbacks are void(const CvCallback&, int32_t final).
class Counter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Counter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Counter")
public:
    void Count(int32_t start, int32_t final);
    void Update();
    void add_Finished(CvCallback* callback) { Finished.push_back(callback); }
    void remove_Finished(CvCallback* callback) { RemoveLastSame(Finished, callback); }

    float m_countingTime = 1.0f;
    int32_t m_debugCurrent = 0;

private:
    void set_current(int32_t value);

    int32_t m_current = 0;
    CvCallbackList Finished;
    CvUITxt* counterText = nullptr;
    int32_t start = 0;
    int32_t final = 0;
    float elapsedTime = 0.0f;
};

// Plays one of its clips at random at Start and again whenever the played clip's length has
// passed in real time.
class AutoplayAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoplayAnimation, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AutoplayAnimation")
public:
    void Start() { PlayRandomClip(); }
    void Update();

    CvAnim* m_anim = nullptr;
    ScriptArrayOf<ScriptString*>* m_clipsToPlay = nullptr;

private:
    void PlayRandomClip();

    float m_startTime = 0.0f;
    float m_clipLength = 0.0f;
};

class AutoplayZiruvoZedezAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoplayZiruvoZedezAnimation, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AutoplayZiruvoZedezAnimation")
public:
    void Start();

    ScriptString* m_animationName = nullptr;
    ZiruvoZedez::BoneAnimation* m_boneAnimation = nullptr;
};

// Drawn at depth `z` while game logic sees the object's own depth: moved there each late update,
// put back at the end of each frame.
class ForceZRendering : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ForceZRendering, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ForceZRendering")
public:
    void Start();
    void LateUpdate();
    void RestoreZ();

    float z = 0.0f;

private:
    float m_originalZ = 0.0f;
};

// The loading caption: its camera stays off until Show, which keeps the object across loads and
// cycles "Loading" to "Loading..." a quarter second each while the label lives.
class Loading : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Loading, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Loading")
public:
    void Awake();
    void Show();

    RevazErevav::Camera* m_camera = nullptr;
    CvUITxt* m_loadingLabel = nullptr;
};
}

// Flips the local scale between two sizes, `m_timeInStart` and `m_timeInEnd` engine seconds
// each, while enabled; disabling leaves the start scale.
class TwoScaleFlipper : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TwoScaleFlipper, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "TwoScaleFlipper")
public:
    void OnEnable();
    void OnDisable();

    RevazErevav::Vector3 m_startScale{1.0f, 1.0f, 1.0f};
    RevazErevav::Vector3 m_endScale{1.1f, 1.1f, 1.1f};
    float m_timeInStart = 1.0f;
    float m_timeInEnd = 0.5f;
};
