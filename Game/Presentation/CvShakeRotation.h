// A rotation shake through the tween kit at Start, restarted from each completion while looping.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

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
