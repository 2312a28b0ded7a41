// A steam column that grows along whichever axis its vent faces.
#pragma once

#include "Game/Doodads/SteamColumn.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class RotatableSteam : public SteamColumn
{
    SCRIPT_CLASS(RotatableSteam, SteamColumn, kGameAssemblyName, "Corvane.Speck", "RotatableSteam")
public:
    enum class Direction : int32_t
    {
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3
    };

    // Vertical when |x| <= |y| (the zero vector is Up), else Right for x >= 0.
    static Direction DetermineAxisDirection(RevazErevav::Vector2 v);
    Direction get_axisDirection() { return DetermineAxisDirection(m_direction); }
    RevazErevav::Vector3 get_direction() { return RevazErevav::Vector3(m_direction.x, m_direction.y, 0.0f); }

    void Init(RevazErevav::Vector2 direction, CvCallback* triggeringCallback) override;
    void ResetBounds() override;
    // The rule of its axis direction, then back on the object's line across it.
    void Resize() override;
    void ResizeLeft();
    void ResizeRight();
    void ResizeUp();
    void ResizeDown();
    void ClampFarBounds(RevazErevav::Vector2 farEndPoint) override;

    RevazErevav::Vector2 m_direction = RevazErevav::Vector2(0.0f, 0.0f);

private:
    void ApplyRule(Direction rule);
};
}

SCRIPT_ENUM(Corvane::Speck::RotatableSteam::Direction, kGameAssemblyName, "Corvane.Speck", "RotatableSteam/Direction");
