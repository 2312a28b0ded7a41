// Steam columns: the axis-aligned box a vent's steam fills, kept in world space by a component of
// its own. While its vent is on the box grows from the mouth in the vent's direction until it
// rests on blocking geometry; while the vent is off its near end follows the far end until the box
// has no length. Every frame it tests the box against the hero's controller box and tells its vent
// of each change. Uses the physics' rays, the pausable game clock and the hero's controller.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Bounds.h"

namespace RevazErevav
{
class Collider;
}

namespace Corvane::Speck
{
class BaseSteam : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BaseSteam, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BaseSteam")
public:
    // The callback's body: void(const CvCallback&, bool thisSteamIsTriggeringTobbin).
    using TriggeringBody = void (*)(const CvCallback&, bool);

    virtual void Resize() = 0;
    // Limits the far end of the column to the point.
    virtual void ClampFarBounds(RevazErevav::Vector2 farEndPoint) = 0;
    virtual RevazErevav::Bounds get_bounds() = 0;
    virtual void set_bounds(RevazErevav::Bounds value) = 0;
    virtual bool get_isTriggeringTobbin() = 0;
    // A change is stored and told to the callback; the same value again changes nothing.
    virtual void set_isTriggeringTobbin(bool value) = 0;
    virtual void Init(RevazErevav::Vector2 direction, CvCallback* triggeringCallback) = 0;
    virtual bool get_isRunning() = 0;
    // A change to running restarts the box at the mouth; stopping leaves it to drift off.
    virtual void set_isRunning(bool value) = 0;

    // Resize, then the overlap with the hero's controller box (touching counts). Without a hero
    // there is nothing to touch.
    void Update();

    RevazErevav::LayerMask blockingLayers{0};
};

// The shared state and rules of the two growing columns.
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
};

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

// Grows straight up whatever its vent's direction.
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

// A column whose top never rises above the active room's water surface.
class UnderwaterBubbles : public RotatableSteam
{
    SCRIPT_CLASS(UnderwaterBubbles, RotatableSteam, kGameAssemblyName, "Corvane.Speck", "UnderwaterBubbles")
public:
    void Resize() override;
};
}

SCRIPT_ENUM(Corvane::Speck::RotatableSteam::Direction, kGameAssemblyName, "Corvane.Speck", "RotatableSteam/Direction");
