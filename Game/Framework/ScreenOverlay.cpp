/*
 * Builds the overlay implementation when it is first asked for and keeps it in the static m_impl,
 * which the facade's calls go through. The quad mesh builder is separate and shares no state with
 * it.
 */
#include "Game/Framework/ScreenOverlay.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScreenOverlaySpi.h"

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/AppNotifications.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/SimpleTextureScreenOverlay.h"

namespace SE = RevazErevav;

namespace Corvane
{
ScreenOverlaySpi* ScreenOverlay::get_impl()
{
    // An implementation given through set_impl is used as it is; setting null makes the next call
    // build a new holder.
    if (m_impl == nullptr)
    {
        auto* holder = ScriptNew<SE::GameObject>(Framework::Text("ScreenOverlay"));
        // Its Awake starts the service at once.
        m_impl = holder->AddComponent<SimpleTextureScreenOverlay>();
        // The holder has to survive scene loads, because m_impl goes on pointing at its component.
        SE::Object::DontDestroyOnLoad(holder);
    }
    return m_impl;
}
}

namespace Framework
{
SE::Mesh* OverlayQuadMesh()
{
    auto* vertices = ScriptNewArray<SE::Vector3>(4);
    auto* uv = ScriptNewArray<SE::Vector2>(4);
    auto* colors = ScriptNewArray<SE::Color>(4);
    const float corners[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    // The uv maps -1..1 to 0..1: corner (-1, 1) gets (0, 1) and corner (1, -1) gets (1, 0).
    for (int32_t i = 0; i < 4; ++i)
    {
        (*vertices)[i] = SE::Vector3(corners[i][0], corners[i][1], 0.0f);
        (*uv)[i] = SE::Vector2((corners[i][0] + 1.0f) * 0.5f, (corners[i][1] + 1.0f) * 0.5f);
        (*colors)[i] = SE::Color::get_white();
    }
    auto* triangles = ScriptNewArray<int32_t>(6);
    // Both triangles share the edge from corner 3 to corner 1 and run clockwise with x right and y
    // up.
    const int32_t indices[6] = {0, 3, 1, 3, 2, 1};
    for (int32_t i = 0; i < 6; ++i)
        (*triangles)[i] = indices[i];
    SE::Mesh* mesh = ScriptNew<SE::Mesh>();
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->set_colors(colors);
    mesh->set_triangles(triangles);
    return mesh;
}
}

SCRIPT_MEMBERS(Corvane::ScreenOverlay)
{
}
