// Turns its object at a constant speed about an axis of its own space, by real time when asked so
// it keeps turning under any time scale.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class AutoRotate : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoRotate, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AutoRotate")
public:
    void Awake();
    void Update();

    // Degrees per second about `axis`, in the object's own space.
    float speed = 0.0f;
    RevazErevav::Vector3 axis{};
    bool useRealTime = false;

private:
    float m_realDeltaTime = 0.0f;
    float m_realTimeLastFrame = 0.0f;
};
