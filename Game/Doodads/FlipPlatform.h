// FlipPlatform: a platform with spikes on one face, shown by its bone animation spikes up or down.
// Its spikes hurt the hero's hit box; a solid child collider is what the hero stands on. The third
// form flips it by entering its trigger from the smooth side, and passes through it while its
// spikes point up.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class BoxCollider;
class Collider;
}

namespace ZiruvoZedez
{
class BoneAnimation;
class ColliderTriggerEvent;
}

namespace Corvane::Speck
{
class FlipPlatform : public Doodad
{
    SCRIPT_CLASS(FlipPlatform, Doodad, kGameAssemblyName, "Corvane.Speck", "FlipPlatform")
public:
    // How far into a flip clip the solid part switches off.
    static constexpr float kCollisionOffDelay = 0.15f;

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // Plays the clip of the new orientation; the solid part is off from 0.15 s into it to its end.
    void Flip(bool spikesUp, bool instant);
    void OnAnimTrigger(ZiruvoZedez::ColliderTriggerEvent* e);
    // The third form coming at the platform from the side without spikes.
    bool get_tobbinIsOnCorrectSide();
    void HandleLevelChange(TobbinLevelChangeEvent* e);
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnTriggerEnter(RevazErevav::Collider* c);
    void OnTriggerExit(RevazErevav::Collider* c);

    ZiruvoZedez::BoneAnimation* m_flipPlatformAnimPrefab = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    ScriptString* m_flipDownClipName = nullptr;
    ScriptString* m_flipUpClipName = nullptr;
    RevazErevav::BoxCollider* m_childCollider = nullptr;
    bool m_tobbinOnPlatform = false;
    bool m_spikesUp = false;
    ZiruvoZedez::BoneAnimation* m_flipPlatformAnim = nullptr;

private:
    static bool CollisionOffAndOn(FrameworkRoutine& routine);
    static int32_t HeroLevel();
    void SetSolid(bool on);
    ScriptObject* m_triggerListener = nullptr;
    float m_clipSeconds = 0.0f;
};
}
