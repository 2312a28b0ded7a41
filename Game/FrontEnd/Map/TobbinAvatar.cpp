#include "Game/FrontEnd/Map/TobbinAvatar.h"

#include <algorithm>

#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void TobbinAvatar::Init(int32_t form)
{
    if (m_tobbinAnimPrefabs == nullptr || form < 1 || form > m_tobbinAnimPrefabs->GetLength())
        return;
    SE::Object* made = SE::Object::Instantiate((*m_tobbinAnimPrefabs)[form - 1], m_animParent->get_position(),
                                               m_animParent->get_rotation());
    tobbinAnim = dynamic_cast<Anim*>(made);
    if (tobbinAnim == nullptr)
        return;
    tobbinAnim->get_transform()->set_parent(m_animParent);
    tobbinAnim->get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    tobbinAnim->Play(Framework::Text("idle"));
}

void TobbinAvatar::MoveTo(SE::Vector3 target, CvCallback* callback)
{
    if (tobbinAnim == nullptr)
        return;
    m_tobbinArrivedCallback = callback;
    set_enabled(true);
    targetPosition = target;
    ScriptString* run = Framework::Text("run");
    tobbinAnim->Play(tobbinAnim->HasClip(run) ? run : Framework::Text("walk"));
    const float x = get_transform()->get_position().x;
    if (target.x != x)
        FaceRight(target.x > x);
}

void TobbinAvatar::Update()
{
    SE::Transform* transform = get_transform();
    const SE::Vector3 position =
        SE::Vector3::MoveTowards(transform->get_position(), targetPosition, m_speed * SE::Time::get_deltaTime());
    transform->set_position(position);
    if (SE::Vector3::SqrMagnitude(targetPosition - position) >= _mapEpsilon)
        return;
    set_enabled(false);
    tobbinAnim->Play(Framework::Text("idle"));
    DispatchArrivedCallback();
}

void TobbinAvatar::FaceRight(bool right)
{
    SE::Vector3 scale = m_animParent->get_localScale();
    scale.x = right ? std::abs(scale.x) : -std::abs(scale.x);
    m_animParent->set_localScale(scale);
}

void TobbinAvatar::DispatchArrivedCallback()
{
    if (m_tobbinArrivedCallback != nullptr)
        m_tobbinArrivedCallback->Call<void>();
}

void WorldMapDraggableCamera::Start()
{
    const SE::Bounds bounds = Framework::Required(worldMapSprite)->get_bounds();
    m_mapX = bounds.get_max().x - bounds.get_min().x;
    m_mapY = bounds.get_max().y - bounds.get_min().y;
    const float h = Framework::Required(SE::Camera::get_main())->get_orthographicSize();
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
    get_transform()->Translate(-speed * x, -speed * y, 0.0f);
}

// With a picture smaller than the view the limits cross and the camera is pinned: to the
// minimum from below it, else to the maximum.
void WorldMapDraggableCamera::LateUpdate()
{
    SE::Vector3 position = get_transform()->get_position();
    position.x = SE::Mathf::Clamp(position.x, m_minX, m_maxX);
    position.y = SE::Mathf::Clamp(position.y, m_minY, m_maxY);
    get_transform()->set_position(position);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinAvatar)
{
    SCRIPT_FIELD(m_tobbinAnimPrefabs);
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_speed);
    SCRIPT_FIELD(m_tobbinArrivedCallback).Private().NotSerialized();
    SCRIPT_FIELD(targetPosition).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::WorldMapDraggableCamera)
{
    SCRIPT_FIELD(worldMapSprite);
    SCRIPT_FIELD(speed);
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
