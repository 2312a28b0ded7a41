// Friend: a scripted companion of the level's cut scenes that runs up to the hero, and the signal
// "FriendWalkedToTobbin" level scripting waits for once it arrives.
#pragma once

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

class Friend : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Friend, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "Friend")
public:
    static constexpr float _speed = 5.0f;

    // Under the active room, with its animation under `m_animParent`.
    void Awake();
    // From 12 left of the hero, 3 above the room's origin, running at 5 until within 1.5.
    void WalkToTobbin();
    void StandNearTobbin();
    void Update();

    Corvane::Speck::CvAnim* m_friendAnimPrefab = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    Corvane::Speck::Anim* m_anim = nullptr;
    bool m_walkingToTobbin = false;

private:
    void PlaceLeftOfTobbin(float distance);
};
