// LevelObjectsDemo: the level objects' run's legs and log. The hero's movement machine has no
// actions in this room, so each fixed step this presses his box down onto what he stands on, as
// his legs would; the platform under him then carries him. It logs "Platform carries Tobbin" and
// "Platform lets Tobbin go" as its platform takes and drops him.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class MovingPlatform;
}

class LevelObjectsDemo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LevelObjectsDemo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LevelObjectsDemo")
public:
    static constexpr float kPressDown = -2.0f;

    void Start();
    void FixedUpdate();
    void NotePlatformCharacters();

    Corvane::Speck::MovingPlatform* m_platform = nullptr;

private:
    bool m_Carried = false;
};
