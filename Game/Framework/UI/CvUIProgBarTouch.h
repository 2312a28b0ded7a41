// Sets the progress bar on its object in fifths from where the mouse or a touch hits its box.
#pragma once

#include "Game/Framework/UI/CvUIProgBar.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

class CvUIProgBarTouch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvUIProgBarTouch, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIProgBarTouch")
public:
    void Start();
    void Update();

    RevazErevav::Camera* m_touchCamera = nullptr;
    CvUIProgBar* m_cachedProgBar = nullptr;
    RevazErevav::BoxCollider* m_cachedBoxCollider = nullptr;
    RevazErevav::Component* m_buttonKeys = nullptr;

private:
    void SetFromScreenPoint(RevazErevav::Vector3 position);
};
