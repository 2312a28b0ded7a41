// The plain oriented box record: bounds and rotation.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"

namespace Corvane::Speck
{
// The size is measured along the box's own axes, so turning the box leaves the bounds as they are,
// and moving it leaves the rotation.
class Box : public ScriptObject, public virtual IBox
{
    SCRIPT_CLASS(Box, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Box")
public:
    RevazErevav::Bounds get_bounds() override { return m_bounds; }
    // Moves and resizes the box in one step; the rotation is kept.
    void set_bounds(RevazErevav::Bounds value) { m_bounds = value; }
    RevazErevav::Vector2 get_size() override;
    RevazErevav::Quaternion get_rotation() override { return m_rotation; }
    void set_rotation(RevazErevav::Quaternion value) override { m_rotation = value; }
    RevazErevav::Vector2 get_position() override;
    void set_position(RevazErevav::Vector2 value) override;
    // With no collider to call its own, a plain box has no hit passed over when BoxHelper::BoxCast
    // sweeps it.
    RevazErevav::Collider* get_collider() override { return nullptr; }
    RevazErevav::Vector2 get_right() override;
    RevazErevav::Vector2 get_up() override;
    RevazErevav::Vector2 get_topRightPosition() override;
    RevazErevav::Vector2 get_bottomRightPosition() override;
    RevazErevav::Vector2 get_topLeftPosition() override;
    RevazErevav::Vector2 get_bottomLeftPosition() override;
    RevazErevav::Vector2 get_topCenterPosition() override;
    RevazErevav::Vector2 get_leftCenterPosition() override;
    RevazErevav::Vector2 get_rightCenterPosition() override;
    RevazErevav::Vector2 get_bottomCenterPosition() override;

    RevazErevav::Bounds m_bounds{};
    // Four zeros turn nothing: a new box has right (1, 0) and up (0, 1).
    RevazErevav::Quaternion m_rotation{0.0f, 0.0f, 0.0f, 0.0f};
};

// Takes a point or direction into the XY plane by dropping z. A direction with a z part comes back
// shorter and is not normalized again, so callers that need unit length must see to it.
inline RevazErevav::Vector2 Flat(RevazErevav::Vector3 v)
{
    return RevazErevav::Vector2(v.x, v.y);
}
}
