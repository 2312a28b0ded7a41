// The hero's crush detector: it casts four rays across his own box on every contact with terrain or
// a colliding level object.
#pragma once

#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Characters/controllers/BaseCrushedDetector.h"

namespace Corvane::Speck
{
class BaseCharacter;

class TobbinCrushedDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinCrushedDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TobbinCrushedDetector")
public:
    static constexpr int32_t _crushingLayers = BaseCrushedDetector::_crushingLayers;

    void Awake();
    void OnCollisionStay() { CheckForCrush(); }
    void OnTriggerStay() { CheckForCrush(); }
    void CheckForCrush();
    // A crushing face nearer than (1 + scale) / 2 of the box to a ray started on the opposite side.
    bool RaycastCheck();

    BaseCharacter* m_baseCharacter = nullptr;
    float m_scale = 0.0f;
    BaseBoxController* m_characterController = nullptr;
};
}
