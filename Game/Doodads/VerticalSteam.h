// Grows straight up whatever its vent's direction.
#pragma once

#include "Game/Doodads/SteamColumn.h"
#include "Game/Framework/CvCallback.h"

namespace RevazErevav
{
class Collider;
}

namespace Corvane::Speck
{
class VerticalSteam : public SteamColumn
{
    SCRIPT_CLASS(VerticalSteam, SteamColumn, kGameAssemblyName, "Corvane.Speck", "VerticalSteam")
public:
    // Any direction but straight up is warned about.
    void Init(RevazErevav::Vector2 direction, CvCallback* triggeringCallback) override;
    void ResetBounds() override;
    // Onto the object's line first, then the upward rule.
    void Resize() override;
    // Its top is its own: nothing.
    void ClampFarBounds(RevazErevav::Vector2) override {}
    void OnTriggerEnter(RevazErevav::Collider* col);
    void OnTriggerExit(RevazErevav::Collider* col);
};
}
