// A position shake through the tween kit at Start, restarted from each completion while looping.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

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
