// The world map's avatar of the hero. TobbinAvatar walks from icon to icon (its component is
// enabled exactly while it walks) and faces by its animation parent's x scale.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
class TobbinAvatar : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinAvatar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TobbinAvatar")
public:
    // The animation of the hero's form (1 .. prefab count), playing "idle"; none outside that.
    void Init(int32_t form);
    // Walks to the target; the callback (void(const CvCallback&)) comes on arrival and stays.
    void MoveTo(RevazErevav::Vector3 target, CvCallback* callback);
    void FaceRight(bool right);
    void DispatchArrivedCallback();
    void Update();

    Anim* get_tobbinAnim() const { return tobbinAnim; }
    RevazErevav::Vector3 get_targetPosition() const { return targetPosition; }
    void set_targetPosition(RevazErevav::Vector3 value) { targetPosition = value; }

    static constexpr float _mapEpsilon = 0.0001f;

    ScriptArrayOf<CvAnim*>* m_tobbinAnimPrefabs = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    float m_speed = 0.0f;

private:
    CvCallback* m_tobbinArrivedCallback = nullptr;
    Anim* tobbinAnim = nullptr;
    RevazErevav::Vector3 targetPosition;
};
}
