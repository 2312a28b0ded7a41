// The base shared by the hero and the enemies: a placed object (Doodad) that is a character
// (`ICharacter`, its own header), whose placed-object members are the Doodad's.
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
