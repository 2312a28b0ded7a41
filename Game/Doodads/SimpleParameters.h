// Two small parameter kinds and the doodad without behaviour of its own: a world position chosen
// in the level editor, the on/off timing of a timed vent, and StaticDoodad for objects that only
// need placing.
#pragma once

#include "Game/DoodadBase/Doodad.h"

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

class TimedOnOffParameter : public DoodadParameters
{
    SCRIPT_CLASS(TimedOnOffParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "TimedOnOffParameter")
public:
    bool get_alwaysOn() const { return m_alwaysOn; }
    float get_onTime() const { return m_onTime; }
    float get_offTime() const { return m_offTime; }

    bool m_alwaysOn = true;
    float m_onTime = 0.0f;
    float m_offTime = 0.0f;
};

class StaticDoodad : public Doodad
{
    SCRIPT_CLASS(StaticDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "StaticDoodad")
};
}
