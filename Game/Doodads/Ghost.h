// Ghost: the cut scenes' character beside the hero. Its art fades in over `m_timeToAppear`
// seconds of engine time (then the caller hears it is shown; a time that is no number or endless
// shows it at once, one of no length is fully shown) and out over one second with a puff.
#pragma once

#include "Game/Doodads/StateKitDoodad.h"
#include "Game/Framework/CvCallback.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
struct Anim;
class CvAnim;

class Ghost : public StateKitDoodad
{
    SCRIPT_CLASS(Ghost, StateKitDoodad, kGameAssemblyName, "Corvane.Speck", "Ghost")
public:
    static constexpr float kHideSeconds = 1.0f;
    static constexpr float kPuffSeconds = 5.0f;

    void Awake();
    void LateUpdate();
    // `shown` (may be null) is called once the ghost is fully shown.
    void ShowGhost(CvCallback* shown);
    void HideGhost();
    void FaceTobbin() {}
    void DispatchCallback();
    Anim* get_ghostAnimation() const { return ghostAnimation; }
    void set_ghostAnimation(Anim* value) { ghostAnimation = value; }
    CvCallback* get_callback() const { return callback; }
    void set_callback(CvCallback* value) { callback = value; }

    float m_timeToAppear = 10.0f;
    CvAnim* m_ghostAnimationPrefab = nullptr;
    RevazErevav::Transform* m_artScaleParent = nullptr;
    CvAnim* m_disappearFxPrefab = nullptr;
    RevazErevav::AudioClip* m_disappearSFX = nullptr;
    Anim* ghostAnimation = nullptr;
    float m_elapsedTime = 0.0f;
    bool m_showing = false;
    bool m_hiding = false;
    CvCallback* callback = nullptr;

private:
    void ShowDisappearFx();
};
}
