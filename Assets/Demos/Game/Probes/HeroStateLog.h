// HeroStateLog: the hero-actions test rooms' script. At its start it gives the hero the room's own
// levels table when it has one, initialises the room's level objects it lists (no placement runs
// them here) and binds the scene's hero (as the gameplay presenter will), which starts its
// movement machine; each frame it logs "Tobbin state S" when the machine's state changes and
// "Tobbin rose H" at the top of each jump (H: how far the hero's feet rose above where the jump
// began).
#pragma once

#include <string>

#include "ScriptEngine/EngineAssembly.h"

namespace RevazErevav
{
class TextAsset;
}

namespace Corvane::Speck
{
class Doodad;
class Tobbin;
class TobbinMovementController;
}

class HeroStateLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(HeroStateLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "HeroStateLog")
public:
    HeroStateLog() = default;
    void Start();
    void Update();

    RevazErevav::TextAsset* m_levels = nullptr;
    ScriptArrayOf<Corvane::Speck::Doodad*>* m_doodads = nullptr;

private:
    Corvane::Speck::TobbinMovementController* m_movement = nullptr;
    ScriptString* m_loggedState = nullptr;
    bool m_rising = false;
    float m_jumpStartY = 0.0f;
    float m_highestY = 0.0f;
    float m_lastY = 0.0f;
};
