// HeroLog: the hero's test room's script. At its start it binds the scene's hero (as the gameplay
// presenter will), lets it reach level 3 and asks for a level up 5 and 10 frames later; it logs
// "health <current> of <maximum>" whenever the hero's health changes and "TobbinDeathEvent" for
// each death raised.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class Tobbin;
}

class HeroLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(HeroLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "HeroLog")
public:
    HeroLog() = default;
    void Start();
    void Update();
    void OnDestroy();
    void NoteHealth(float current, float maximum);

private:
    Corvane::Speck::Tobbin* m_hero = nullptr;
    int32_t m_framesSinceInit = -1;
    float m_loggedHealth = -1.0f;
};
