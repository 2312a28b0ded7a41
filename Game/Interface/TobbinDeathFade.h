// TobbinDeathFade: the screen darkens while the hero dies and clears once he stands at his
// checkpoint again. It starts on the bus's TobbinDeathEvent and watches only that hero's dying flag,
// so it costs nothing in play. While he is dying the keys do nothing, and its IgnoredKeyHint says so
// when one goes down. The scrim is its own, apart from the menus' and the room changes'.
#pragma once

#include "Game/Events/EventTypes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class IgnoredKeyHint;
class Scrim;
class Tobbin;

class TobbinDeathFade : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinDeathFade, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TobbinDeathFade")
public:
    void OnEnable();
    void OnDisable();
    void Update();
    void HandleTobbinDeath(TobbinDeathEvent* e);
    bool get_fading() const { return m_dyingHero != nullptr; }

    Scrim* m_scrim = nullptr;
    IgnoredKeyHint* m_hint = nullptr;
    // Alpha per second of engine time: the darkening is slow enough to show the fall and the pose
    // (opaque after about 1.7 s of a 2 s death), the clearing quick once he is back.
    float m_darkenRate = 0.6f;
    float m_clearRate = 2.0f;

private:
    Tobbin* m_dyingHero = nullptr;
};
}
