#include "Game/World/TobbinCamera.h"

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
TobbinCamera* TobbinCamera::get_instance()
{
    if (!Framework::IsAlive(s_instance))
        s_instance = RevazErevav::Object::FindObjectOfType<TobbinCamera>();
    return s_instance;
}

bool TobbinCamera::IsInsideCameraBounds(RevazErevav::Vector2 position, float margin)
{
    const RevazErevav::Bounds box = get_cameraBounds();
    const RevazErevav::Vector3 min = box.get_min();
    const RevazErevav::Vector3 max = box.get_max();
    return min.x - margin < position.x && position.x < max.x + margin && min.y - margin < position.y &&
           position.y < max.y + margin;
}

RevazErevav::Bounds TobbinCamera::get_cameraBounds()
{
    const int32_t frame = RevazErevav::Time::get_frameCount();
    if (frame == m_lastFrameCameraBoundsUpdated)
        return m_cameraBounds;
    RevazErevav::Camera* reference = (*Framework::Required(m_orthoGameplayCameras))[0];
    RevazErevav::Camera* main = Framework::Required(RevazErevav::Camera::get_main());
    m_cameraBounds = RevazErevav::Bounds(
        Framework::Required(reference)->get_transform()->get_position(),
        RevazErevav::Vector3(2.0f * m_halfWidth, 2.0f * m_halfHeight, main->get_farClipPlane() - main->get_nearClipPlane()));
    m_lastFrameCameraBoundsUpdated = frame;
    return m_cameraBounds;
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCamera)
{
    SCRIPT_FIELD(m_orthoGameplayCameras);
    SCRIPT_FIELD(m_halfWidth).Private().NotSerialized();
    SCRIPT_FIELD(m_halfHeight).Private().NotSerialized();
    SCRIPT_FIELD(m_cameraBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFrameCameraBoundsUpdated).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
    SCRIPT_METHOD(get_cameraBounds);
}
