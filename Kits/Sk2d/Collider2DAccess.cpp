/*
 * Holds one pointer to a table of 2D physics functions and forwards collider requests through it.
 * Find, add, points and material calls first ask GetCollider2DCalls, which logs while no table is
 * set; the request then returns null or does nothing.
 */
#include "Kits/Sk2d/Collider2DAccess.h"

namespace Sk2d
{
namespace
{
const Collider2DCalls* s_Collider2DCalls = nullptr;
}

void SetCollider2DCalls(const Collider2DCalls* calls)
{
    // Only the pointer is kept, so the table must stay alive until another one or null is set.
    s_Collider2DCalls = calls;
}

bool Collider2DAvailable()
{
    return s_Collider2DCalls != nullptr;
}

const Collider2DCalls* GetCollider2DCalls()
{
    if (s_Collider2DCalls == nullptr)
        LogError("2D physics is not available: 2D colliders of sprites and tile maps are not made");
    return s_Collider2DCalls;
}

RevazErevav::Behaviour* FindCollider2D(RevazErevav::GameObject* gameObject, Collider2DKind kind)
{
    // Deref runs only with a table installed; without one even a null object gives just the log
    // and a null result.
    const Collider2DCalls* calls = GetCollider2DCalls();
    return calls != nullptr ? calls->find(Deref(gameObject), kind) : nullptr;
}

RevazErevav::Behaviour* AddCollider2D(RevazErevav::GameObject* gameObject, Collider2DKind kind)
{
    const Collider2DCalls* calls = GetCollider2DCalls();
    return calls != nullptr ? calls->add(Deref(gameObject), kind) : nullptr;
}

void SetCollider2DPoints(RevazErevav::Behaviour* collider, ScriptArrayOf<RevazErevav::Vector2>* points)
{
    if (const Collider2DCalls* calls = GetCollider2DCalls())
        calls->setPoints(Deref(collider), points);
}

void SetCollider2DMaterial(RevazErevav::Behaviour* collider, RevazErevav::Object* material)
{
    if (const Collider2DCalls* calls = GetCollider2DCalls())
        calls->setSharedMaterial(Deref(collider), material);
}
}
