// The interface camera component: an orthographic camera laid out for a reference aspect that
// keeps the reference width on narrower screens by growing its size, and the conversions
// between its view and a world camera's. Over the script side's cameras.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Rendering.h"

class GUICamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GUICamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "GUICamera")
public:
    void Awake();
    // Scales from the orthographic size first seen, so repeated calls do not compound, and
    // tells the camera's object "OnBecomeUICamera".
    void BecomeUICamera();
    // The view's width and height in world units.
    RevazErevav::Vector2 get_screenDimsWorldUnits();
    RevazErevav::Vector3 ViewportToGUI(RevazErevav::Vector3 vpPos, float guiDepth);
    RevazErevav::Vector3 TranslateToGUI(RevazErevav::Vector3 pos, RevazErevav::Camera* worldCam, float guiDepth);
    RevazErevav::Vector3 TranslateToWorld(RevazErevav::Vector3 pos, RevazErevav::Camera* worldCam, float worldDepth);

    bool m_becomeUICameraOnAwake = true;
    float m_referenceAspect = 1.5f;
    bool m_adjustUIWidth = false;
    // The orthographic size as first seen; empty until then.
    bool m_hasConfiguredSize = false;
    float m_configuredSize = 0.0f;

private:
    // The camera of this object, looked up at each call.
    RevazErevav::Camera* OwnCamera();
};
