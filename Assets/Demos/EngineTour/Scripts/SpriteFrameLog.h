// SpriteFrameLog: the demo's sprite logger. It listens to the sprite animator on its game object
// and logs "<clip> frame n" for each trigger frame reached and "<clip> completed" when a clip
// ends, so a run shows the animation's frames in order.
#pragma once

#include "Kits/Sk2d/SpriteAnimation.h"
#include "ScriptEngine/EngineAssembly.h"

class SpriteFrameLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SpriteFrameLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "SpriteFrameLog")
public:
    // Before the animator's Start, which plays its default clip and raises its first trigger.
    void Awake();
    void OnFrame(sk2dSpriteAnimator* animator, sk2dSpriteAnimationClip* clip, int32_t frame);
    void OnCompleted(sk2dSpriteAnimator* animator, sk2dSpriteAnimationClip* clip);
};
