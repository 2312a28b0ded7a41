// The character contract shared by the hero and the enemies: a placed object with a movement
// controller, a character sheet, health, a hit box, effects and an animation facade, that takes
// damage, starts and completes its death and leaves the level.
#pragma once

#include "Game/Characters/ICharacter.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
class BaseCharacter : public Doodad, public virtual ICharacter
{
    SCRIPT_CLASS(BaseCharacter, Doodad, kGameAssemblyName, "Corvane.Speck", "BaseCharacter")
public:
    // The component's own transform.
    RevazErevav::Transform* get_transform() override { return Doodad::get_transform(); }
    RevazErevav::GameObject* get_gameObject() override { return Doodad::get_gameObject(); }
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) override { Doodad::OnInit(parameters); }
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override { return Doodad::get_doodadParameterTypes(); }
    void DrawGizmos() override { Doodad::DrawGizmos(); }
    bool get_supportsPooling() override { return Doodad::get_supportsPooling(); }
    RevazErevav::Vector2 get_position() override { return Doodad::get_position(); }
};
}
