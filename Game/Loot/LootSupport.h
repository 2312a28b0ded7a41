// Helpers the sources of DontFallThroughGround, DontGoThroughCeiling, BaseLoot and TobbinDetector
// share.
#pragma once

#include "Game/Diagnostics/DisplayContacts.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

inline constexpr float kLootSkin = 0.0001f;

inline SE::Collider* LootColliderOf(SE::Component* owner)
{
    return static_cast<SE::Collider*>(owner->get_collider());
}

inline SE::Rigidbody* LootBodyOf(SE::Component* owner)
{
    return static_cast<SE::Rigidbody*>(owner->get_rigidbody());
}

// The two edge guards differ only in the edge they watch: side -1 is the body's bottom, which
// crosses a floor moving down, +1 its top, which crosses a ceiling moving up.
inline float GuardedEdgeY(float centreY, float half, float side)
{
    return side < 0.0f ? centreY - half : centreY + half;
}

// Moves the guarded body to the spot and gives its guarded edge there.
inline SE::Vector2 PlaceGuardedBody(SE::Component* guard, SE::Vector2 position, float side)
{
    guard->get_transform()->set_position(SE::Vector3(position.x, position.y, 0.0f));
    SE::Collider* own = LootColliderOf(guard);
    const float half = own != nullptr ? own->get_bounds().get_extents().y : 0.0f;
    return SE::Vector2(position.x, GuardedEdgeY(position.y, half, side));
}

// One physics step of an edge guard. A collider switched on or off this step only records the
// change; while it stays on, an edge that moved toward the side since the last step casts a ray
// from where it was to where it is, and a hit puts the body back on the near side of the surface
// (then settle stops its body). The edge's position is kept for the next step while the collider is on.
inline void GuardEdge(SE::Component* guard, float side, int32_t layers, SE::Vector2& edgeLastFrame, bool& enabledLastFrame,
               void (*settle)(SE::Rigidbody*))
{
    SE::Collider* own = LootColliderOf(guard);
    const bool enabled = own != nullptr && own->get_enabled();
    SE::Transform* transform = guard->get_transform();
    if (enabled != enabledLastFrame)
    {
        enabledLastFrame = enabled;
        if (!enabled)
            return;
    }
    else
    {
        if (!enabled)
            return;
        const float half = own->get_bounds().get_extents().y;
        const SE::Vector3 position = transform->get_position();
        const SE::Vector2 edge(position.x, GuardedEdgeY(position.y, half, side));
        const bool movedTowardSide = side < 0.0f ? edgeLastFrame.y > edge.y : edgeLastFrame.y < edge.y;
        if (movedTowardSide)
        {
            const SE::Vector3 from(edgeLastFrame.x, edgeLastFrame.y, 0.0f);
            const SE::Vector3 path = SE::Vector3(edge.x, edge.y, 0.0f) - from;
            SE::RaycastHit hit{};
            if (SE::Physics::Raycast(from, path.get_normalized(), hit, path.get_magnitude(), layers))
            {
                DisplayContacts::DrawPoint(hit.get_point(), 1.0f);
                const float back = side < 0.0f ? hit.get_point().y + half + kLootSkin
                                                : hit.get_point().y - half - kLootSkin;
                transform->set_position(SE::Vector3(position.x, back, position.z));
                if (SE::Rigidbody* body = LootBodyOf(guard))
                    settle(body);
            }
        }
    }
    const SE::Vector3 now = transform->get_position();
    edgeLastFrame = SE::Vector2(now.x, GuardedEdgeY(now.y, own->get_bounds().get_extents().y, side));
}
}
