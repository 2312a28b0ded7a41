// Scrim: the full-screen fade. SetAlpha enables it and moves its widget's alpha toward the target
// at a rate (alpha per second of engine time), never past it; on arrival it disables itself and
// runs the optional callback. SetAlphaNow jumps there without enabling it.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class Scrim : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Scrim, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Scrim")
public:
    void Update();

    // (alpha, rate[, callback]) for every caller; the callback is void(const CvCallback&).
    void SetAlpha(float alpha, float rate);
    void SetAlpha(float alpha, float rate, CvCallback* finishedCallback);
    void SetAlphaNow(float alpha);
    float get_currentAlpha() { return Framework::Required(m_scrimSprite)->get_alpha(); }

    UIWidget* m_scrimSprite = nullptr;
    float m_targetAlpha = 0.0f;
    float m_rate = 0.0f;
    CvCallback* m_finishedCallback = nullptr;
};
}
