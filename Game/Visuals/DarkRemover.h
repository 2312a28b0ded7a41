// A light of a dark room (maybe on a character): while it is within the screen and a margin of 35%
// and its character lives, it holds one of the ten slots of the darkness.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class Npc;

class DarkRemover : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DarkRemover, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "DarkRemover")
public:
    // How far off screen, in screens, a light still lights.
    static constexpr float kMargin = 0.35f;

    void Awake();
    void OnEnable();
    void OnDisable();
    // Takes a free slot while lit, gives it back when not.
    void Update();
    // Inside the screen grown by 35% on every side, edges excluded.
    static bool LightIsVisible(RevazErevav::Vector2 viewportPosition);

    Npc* m_optionalNpc = nullptr;
    bool m_registered = false;

private:
    bool IsLit();
};
}
