// Scene components that keep, drop or sort what a scene shows: platform and editor-only filters,
// the start of the application from any first scene, sorting layers, the fan of upward rays that looks for the hero, and position and
// rotation shakes through the tween kit.
#pragma once

#include "ScriptEngine/Application.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class DestroyIfOnPlatform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfOnPlatform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DestroyIfOnPlatform")
public:
    void Awake();

    RevazErevav::RuntimePlatform destroyIfOnPlatform = RevazErevav::RuntimePlatform::OSXEditor;
};

// Destroys every other object tagged "EditorOnly", at every message it gets.
class KillEditorOnly : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(KillEditorOnly, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "KillEditorOnly")
public:
    void Awake() { Kill(); }
    void Start() { Kill(); }
    void Update() { Kill(); }
    void LateUpdate() { Kill(); }

private:
    void Kill();
};

// Starts the application once from whichever scene runs first.
class GoToInit : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GoToInit, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "GoToInit")
public:
    void Awake();
};

// Fans n + 1 parallel rays (n = ceiling of width over delta width) up the object's up vector,
// spread along its right vector, each stopped by the terrain and the colliding level objects, and
// answers the closest hit on the hero's controller layer.
class RaycastGroup : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RaycastGroup, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "RaycastGroup")
public:
    // A delta width of 0 or less would never end the fan: an error and no hit.
    bool RaycastForTobbin(RevazErevav::RaycastHit& closestHit);

    float m_width = 0.0f;
    float m_deltaWidth = 0.0f;
};
}

// The sorting layer and order of the object's renderer (or of every active renderer below it),
// at Start and, when asked, every late update.
class SortingLayer : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SortingLayer, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "SortingLayer")
public:
    void Start() { Apply(); }
    void LateUpdate();

    ScriptString* sortingLayerName = nullptr;
    int32_t sortingOrder = 0;
    bool applyToHierarchy = false;
    bool executeOnUpdate = false;

private:
    void Apply();
};

// A position shake through the tween kit at Start, restarted from each completion while looping.
class CvShakePosition : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvShakePosition, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvShakePosition")
public:
    void Start() { Shake(); }
    void OnShakePositionComplete();

    RevazErevav::Vector3 m_amount{1.0f, 1.0f, 1.0f};
    float m_time = 1.0f;
    bool m_loop = false;

private:
    void Shake();
};

class CvShakeRotation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvShakeRotation, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvShakeRotation")
public:
    void Start() { Shake(); }
    void OnShakeRotationComplete();

    RevazErevav::Vector3 m_amount{10.0f, 10.0f, 10.0f};
    float m_time = 1.0f;
    bool m_loop = false;

private:
    void Shake();
};
