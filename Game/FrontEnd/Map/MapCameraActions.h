// The world map's camera actions: back to the avatar, to the middle of the road about to be
// built, to the town, out to the overview of the whole map and back in to the avatar. Each is a
// one-shot sine ease (Interpolate) over its duration, ending exactly on its target; a duration of
// zero or less ends it at once on the target. Outside them the camera follows the avatar as its
// child.
//
// Holds MapCameraEase, TobbinCameraAction, RoadCameraAction, TownCameraAction, ZoomInMapAction and
// ZoomOutMapAction.
#pragma once

#include "Game/FrontEnd/Map/MapActions.h"

namespace Corvane::Speck
{
// The eased move of the camera from where it was to a target.
struct MapCameraEase
{
    float elapsedTime = 0.0f;
    RevazErevav::Vector3 startPosition;
    RevazErevav::Vector3 targetPosition;

    void Begin(RevazErevav::Vector3 from, RevazErevav::Vector3 to);
    // The eased fraction after another frame of `duration`; 1 once the duration has passed.
    float Advance(float duration);
};

// Moves the camera back over the current location; input off meanwhile.
class TobbinCameraAction : public BaseMapAction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TobbinCameraAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck",
                                   "TobbinCameraAction")
public:
    TobbinCameraAction();
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmFloat* m_tweenTime = nullptr;

private:
    MapCameraEase m_ease;
};

// Moves the camera over the middle of the road to build; input stays off for the building.
class RoadCameraAction : public BaseMapAction
{
    SCRIPT_CLASS(RoadCameraAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "RoadCameraAction")
public:
    void OnEnter() override;
    void OnUpdate() override;

    StateWorks::StateKit::FsmFloat* m_tweenTime = nullptr;

private:
    MapCameraEase m_ease;
    MapIcon* m_start = nullptr;
    MapIcon* m_end = nullptr;
};

// Moves the camera over the town.
class TownCameraAction : public BaseMapAction
{
    SCRIPT_CLASS(TownCameraAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "TownCameraAction")
public:
    void OnEnter() override;
    void OnUpdate() override;

    StateWorks::StateKit::FsmFloat* m_tweenTime = nullptr;

private:
    MapCameraEase m_ease;
};

// Back to the avatar at orthographic size 100 in a second; the camera follows the avatar after.
class ZoomInMapAction : public BaseMapAction
{
    SCRIPT_CLASS(ZoomInMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "ZoomInMapAction")
public:
    static constexpr float kTargetSize = 100.0f;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    MapCameraEase m_ease;
    float m_startSize = 0.0f;
};

// Out to the whole map, orthographic size 600 over (0, 70) at depth -100, in a second, with the
// bottom buttons and the level name hidden.
class ZoomOutMapAction : public BaseMapAction
{
    SCRIPT_CLASS(ZoomOutMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "ZoomOutMapAction")
public:
    static constexpr float kTargetSize = 600.0f;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static RevazErevav::Vector3 get_targetPosition() { return RevazErevav::Vector3(0.0f, 70.0f, -100.0f); }

private:
    MapCameraEase m_ease;
    float m_startSize = 0.0f;
};
}
