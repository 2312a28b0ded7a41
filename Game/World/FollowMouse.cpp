/*
 * Moves the object to the pointer on each Update while mouse button 0 is held; without a main
 * camera it stays put.
 */
#include "Game/World/FollowMouse.h"

#include "ScriptEngine/Input.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void FollowMouse::Update()
{
    if (!SE::Input::GetMouseButton(0))
        return;
    SE::Camera* camera = SE::Camera::get_main();
    if (camera == nullptr)
        return;
    const SE::Vector3 pointer = SE::Input::get_mousePosition();
    // ScreenToWorldPoint takes z as the distance from the camera. With the object at z 5 and a
    // camera at z -10 looking along +z, depth is 15 and the object keeps its z.
    const float depth = get_transform()->get_position().z - camera->get_transform()->get_position().z;
    get_transform()->set_position(camera->ScreenToWorldPoint(SE::Vector3(pointer.x, pointer.y, depth)));
}
}

SCRIPT_MEMBERS(Corvane::Speck::FollowMouse)
{
    SCRIPT_METHOD(Update);
}
