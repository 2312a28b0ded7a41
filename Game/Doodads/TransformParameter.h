// A parameter that gives a world position chosen in the level editor.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
class TransformParameter : public DoodadParameters
{
    SCRIPT_CLASS(TransformParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "TransformParameter")
public:
    // Takes the position of `m_transform`, or of its own transform when that is empty, once.
    void Awake();
    RevazErevav::Vector2 get_position() const { return position; }
    void set_position(RevazErevav::Vector2 value) { position = value; }

    RevazErevav::Transform* m_transform = nullptr;
    RevazErevav::Vector2 position = RevazErevav::Vector2(0.0f, 0.0f);
};
}
