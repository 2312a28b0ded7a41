// Plays one of its clips at random at Start and again whenever the played clip's length has
// passed in real time.
#pragma once

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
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
}
