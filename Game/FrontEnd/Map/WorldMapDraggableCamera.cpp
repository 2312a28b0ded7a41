/*
 * Lets a finger drag the map camera and holds it within the picture. Start derives the limits from
 * the sprite's bounds and the main camera's view, Update turns a touch into a translation, and
 * LateUpdate clamps the result. Update may therefore overshoot the edge, since the clamp follows
 * in the same frame.
 */
#include "Game/FrontEnd/Map/WorldMapDraggableCamera.h"

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void WorldMapDraggableCamera::Start()
{
    const SE::Bounds bounds = Framework::Required(worldMapSprite)->get_bounds();
    m_mapX = bounds.get_max().x - bounds.get_min().x;
    m_mapY = bounds.get_max().y - bounds.get_min().y;
    const float h = Framework::Required(SE::Camera::get_main())->get_orthographicSize();
    // The orthographic size is half the view's height, so w is half its width. With size 6 on a
    // 1024 x 768 screen w is 8, and a picture 20 wide gives x limits of -2 and 2.
    const float w = h * static_cast<float>(SE::Screen::get_width()) / static_cast<float>(SE::Screen::get_height());
    m_minX = w - m_mapX / 2.0f;
    m_maxX = m_mapX / 2.0f - w;
    m_minY = h - m_mapY / 2.0f;
    m_maxY = m_mapY / 2.0f - h;
}

void WorldMapDraggableCamera::Update()
{
    if (SE::Input::get_touchCount() != 1)
        return;
    const SE::Touch touch = SE::Input::GetTouch(0);
    if (touch.get_phase() != SE::TouchPhase::Moved)
        return;
    // The movement as a fraction of the screen, on the 1024 x 768 reference screen.
    const SE::Vector2 delta = touch.get_deltaPosition();
    const float x = delta.x / static_cast<float>(SE::Screen::get_width()) * 1024.0f;
    const float y = delta.y / static_cast<float>(SE::Screen::get_height()) * 768.0f;
    // The camera moves against the finger, so the picture appears to follow it. On a 2048-wide
    // screen a 20-pixel drag counts as 10, then scaled by speed.
    get_transform()->Translate(-speed * x, -speed * y, 0.0f);
}

// With a picture smaller than the view the limits cross and the camera is pinned: to the
// minimum from below it, else to the maximum.
void WorldMapDraggableCamera::LateUpdate()
{
    // Runs on each enabled frame, not just after a drag, so a position set elsewhere is limited
    // too.
    SE::Vector3 position = get_transform()->get_position();
    position.x = SE::Mathf::Clamp(position.x, m_minX, m_maxX);
    position.y = SE::Mathf::Clamp(position.y, m_minY, m_maxY);
    get_transform()->set_position(position);
}
}

SCRIPT_MEMBERS(Corvane::Speck::WorldMapDraggableCamera)
{
    SCRIPT_FIELD(worldMapSprite);
    SCRIPT_FIELD(speed);
    // Start computes the extents and limits afresh, so they are not serialized.
    SCRIPT_FIELD(m_mapX).Private().NotSerialized();
    SCRIPT_FIELD(m_mapY).Private().NotSerialized();
    SCRIPT_FIELD(m_minX).Private().NotSerialized();
    SCRIPT_FIELD(m_maxX).Private().NotSerialized();
    SCRIPT_FIELD(m_minY).Private().NotSerialized();
    SCRIPT_FIELD(m_maxY).Private().NotSerialized();
    SCRIPT_FIELD(m_dragOrigin).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
}
