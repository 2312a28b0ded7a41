// Helpers the sources of LavaPillar and Lava share.
#pragma once

#include <type_traits>

#include "Game/Doodads/Lava.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
using RevazErevav::Vector3;

inline constexpr int32_t kLavaTimerCounting = 0;

// Counts the pausable clock's frame time one frame at a time; at the solid time the lava melts.
// The pool also holds its stone animation while paused (the pillar does so on its pause events).
template <class L>
bool LavaTimerLoopStep(FrameworkRoutine& routine)
{
    auto* lava = static_cast<L*>(routine.self);
    RoutineState* elapsed = Framework::StateOf(routine);
    if (elapsed->time >= lava->solidDuration)
    {
        lava->set_isSolid(false);
        return false;
    }
    if constexpr (std::is_same_v<L, Lava>)
        if (lava->animator != nullptr)
            lava->animator->set_speed(Lava::get_paused() ? 0.0f : 1.0f);
    elapsed->time += GameTime::get_deltaTime();
    return routine.Yield(kLavaTimerCounting, nullptr);
}

// Both lava kinds: the collider sized (w, h) with its corner at the piece's origin, 999 deep, and the
// art over it; the art's material, for its texture scales, or null.
inline RevazErevav::Material* SizeLavaPiece(RevazErevav::BoxCollider* box, RevazErevav::GameObject* art, float w, float h)
{
    box->set_size(Vector3(w, h, Lava::kColliderDepth));
    box->set_center(Vector3(w / 2.0f, h / 2.0f, 0.0f));
    if (art == nullptr)
        return nullptr;
    art->get_transform()->set_localPosition(box->get_center());
    art->get_transform()->set_localScale(Vector3(w, h, 1.0f));
    RevazErevav::Renderer* renderer = art->GetComponent<RevazErevav::Renderer>();
    return renderer != nullptr ? renderer->get_material() : nullptr;
}

// Stone, with the solid time counted from now (a running count starts again).
template <class L>
void SolidifyPiece(L& lava)
{
    lava.set_isSolid(true);
    lava.StartTimer();
}

template <class L>
void StartPieceTimer(L& lava)
{
    if (!lava.m_isSolid)
        return;
    lava.StopAllCoroutines();
    lava.StartCoroutine(lava.TimerLoop());
}
}
