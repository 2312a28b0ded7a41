// Scene components that pan a texture or move an object up the hierarchy: UvPan scrolls by game
// time, pan a little every frame; Reparent moves its object to a grandparent once, and
// ReparentAndFollow does so and then follows its former parent in the plane.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class UvPan : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UvPan, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "UvPan")
public:
    void Update();

    RevazErevav::Vector2 m_panVelocity{};
    RevazErevav::Vector2 m_uvTextureOffset{};
};
}

class pan : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(pan, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "pan")
public:
    void Start() {}
    // A fixed step a frame, not scaled by time.
    void Update();

    float move = 0.0f;
    float Speed = 0.0f;
};

class Reparent : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Reparent, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "Reparent")
public:
    void Start();

    RevazErevav::Transform* reparentToParentOf = nullptr;
};

class ReparentAndFollow : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ReparentAndFollow, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ReparentAndFollow")
public:
    void Start();
    void LateUpdate();

    RevazErevav::Transform* followTarget = nullptr;
};
