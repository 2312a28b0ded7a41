// The shared state and rules of the two growing columns.
#pragma once

#include "Game/Doodads/BaseSteam.h"
#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
class SteamColumn : public BaseSteam
{
    SCRIPT_CLASS(SteamColumn, BaseSteam, kGameAssemblyName, "Corvane.Speck", "SteamColumn")
public:
    static constexpr float kDefaultSpeed = 10.0f;

    RevazErevav::Bounds get_bounds() override { return bounds; }
    void set_bounds(RevazErevav::Bounds value) override { bounds = value; }
    bool get_isTriggeringTobbin() override { return m_isTriggeringTobbin; }
    void set_isTriggeringTobbin(bool value) override;
    bool get_isRunning() override { return m_isRunning; }
    void set_isRunning(bool value) override;
    // A column switched off with its vent ends the vent's effect.
    void OnDisable();

    virtual void ResetBounds() = 0;

    float speed = kDefaultSpeed;
    bool m_isTriggeringTobbin = false;
    bool m_isRunning = false;
    CvCallback* m_triggeringCallback = nullptr;
    bool m_initialized = false;
    RevazErevav::Bounds bounds;

protected:
    // The axis the column grows along (0 x, 1 y) and its sign; the ray along the growth and its
    // reverse; one frame's growth or retreat.
    struct Growth
    {
        int axis;
        float sign;
        RevazErevav::Vector3 ray;
    };
    // While running the far end advances by `step` or rests on the first blocking surface; while
    // not, the near end follows it, cut by a surface that came into the column, never passing it.
    RevazErevav::Bounds Grow(RevazErevav::Bounds box, const Growth& growth, float step);
    // Starts the box at the object's position with the size, moved onto a wall within one unit
    // behind it.
    void StartAtMouth(RevazErevav::Vector3 size, RevazErevav::Vector3 forward);
    // The column's own step: its speed times the game clock's frame time.
    float Step() const;
    // A speed that is no finite number would make the box NaN for good: it is told and the
    // column stays at its mouth.
    void RefuseSpeedThatIsNotFinite();
};
}
