// From minScale to maxScale, smooth-stepped over `duration` seconds of the game clock.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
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
}
