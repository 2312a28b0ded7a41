// The kit's road to 2D colliders. Box, polygon and edge colliders and their materials belong to
// the 2D physics, which installs these calls when it is built; until then a call logs that 2D
// physics is missing and does nothing. The colliders are behaviours, so their enabled flags and
// destruction go through the script side's Behaviour and Object.
#pragma once

#include "Kits/Sk2d/Sk2dKit.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Sk2d
{
enum class Collider2DKind
{
    Box,
    Polygon,
    Edge,
};

struct Collider2DCalls
{
    // The first collider of that kind on the game object, or none.
    RevazErevav::Behaviour* (*find)(RevazErevav::GameObject* gameObject, Collider2DKind kind);
    // Every collider of that kind on the game object, in component order.
    ScriptArrayOf<RevazErevav::Behaviour*>* (*findAll)(RevazErevav::GameObject* gameObject, Collider2DKind kind);
    RevazErevav::Behaviour* (*add)(RevazErevav::GameObject* gameObject, Collider2DKind kind);
    // Polygon outline or edge polyline, in the object's space.
    void (*setPoints)(RevazErevav::Behaviour* collider, ScriptArrayOf<RevazErevav::Vector2>* points);
    void (*setSharedMaterial)(RevazErevav::Behaviour* collider, RevazErevav::Object* material);
};

// Installed by the 2D physics (and by tests); none uninstalls.
void SetCollider2DCalls(const Collider2DCalls* calls);
// Whether the calls are installed, asked without logging.
bool Collider2DAvailable();
// The installed calls, or none after logging "2D physics is not available".
const Collider2DCalls* GetCollider2DCalls();

RevazErevav::Behaviour* FindCollider2D(RevazErevav::GameObject* gameObject, Collider2DKind kind);
RevazErevav::Behaviour* AddCollider2D(RevazErevav::GameObject* gameObject, Collider2DKind kind);
void SetCollider2DPoints(RevazErevav::Behaviour* collider, ScriptArrayOf<RevazErevav::Vector2>* points);
void SetCollider2DMaterial(RevazErevav::Behaviour* collider, RevazErevav::Object* material);
}
