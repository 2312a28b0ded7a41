// A screen transition that grows a square frame in front of the gameplay HUD (or the main camera
// without one) from nothing to the screen's size and shrinks it away again, each half one second of
// real time (pausing does not slow it). A cover started while a frame is on screen destroys that
// frame first, so one frame is ever shown.
#pragma once

#include "Game/Interface/ScreenTransition.h"
#include "Game/Presentation/AutoScaleUtility.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class SquareIrisTransition : public ScreenTransition
{
    SCRIPT_CLASS(SquareIrisTransition, ScreenTransition, kGameAssemblyName, "Corvane.Speck", "SquareIrisTransition")
public:
    void TransitionIn() override;
    void TransitionOut() override;
    void Update();

    // The frame's full size is this many units high, as wide as the main camera's aspect makes it.
    static constexpr float kFrameHeight = 1536.0f;
    static constexpr float kHalfSeconds = 1.0f;

    AutoScaleUtility* spiralBoxPrefab = nullptr;
    bool m_in = false;
    float m_realTimelLastFrame = 0.0f;
    float m_elapsedTime = 0.0f;
    AutoScaleUtility* m_createdBox = nullptr;

private:
    void CreateBox(RevazErevav::Transform* parent);
    void StartHalf(bool covering);
};
}
