/*
 * Walks the hero's figure across the map and reports its arrival. Init must have made an animation
 * before MoveTo has an effect; MoveTo then stores the goal and enables the component, and Update
 * steps towards it until it is close enough. On arrival the component switches itself off and
 * calls the stored callback.
 */
#include "Game/FrontEnd/Map/TobbinAvatar.h"

#include <algorithm>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void TobbinAvatar::Init(int32_t form)
{
    // Forms count from 1 and the array from 0: with three prefabs, form 3 takes index 2 and form 4
    // is ignored.
    if (m_tobbinAnimPrefabs == nullptr || form < 1 || form > m_tobbinAnimPrefabs->GetLength())
        return;
    SE::Transform* parent = Framework::Required(m_animParent);
    SE::Object* made = SE::Object::Instantiate((*m_tobbinAnimPrefabs)[form - 1], parent->get_position(),
                                               parent->get_rotation());
    tobbinAnim = dynamic_cast<Anim*>(made);
    if (tobbinAnim == nullptr)
        return;
    tobbinAnim->get_transform()->set_parent(parent);
    // Reset after parenting, so that size and facing come from m_animParent.
    tobbinAnim->get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    tobbinAnim->Play(Framework::Text("idle"));
}

void TobbinAvatar::MoveTo(SE::Vector3 target, CvCallback* callback)
{
    // Without an animation the request is dropped, and the callback is neither stored nor called.
    if (tobbinAnim == nullptr)
        return;
    m_tobbinArrivedCallback = callback;
    set_enabled(true);
    targetPosition = target;
    ScriptString* run = Framework::Text("run");
    tobbinAnim->Play(tobbinAnim->HasClip(run) ? run : Framework::Text("walk"));
    const float x = get_transform()->get_position().x;
    // A purely vertical walk keeps the present facing.
    if (target.x != x)
        FaceRight(target.x > x);
}

void TobbinAvatar::Update()
{
    SE::Transform* transform = get_transform();
    const SE::Vector3 position =
        SE::Vector3::MoveTowards(transform->get_position(), targetPosition, m_speed * SE::Time::get_deltaTime());
    transform->set_position(position);
    // The comparison is between squared lengths, so 0.0001 means arrival within 0.01 units.
    if (SE::Vector3::SqrMagnitude(targetPosition - position) >= _mapEpsilon)
        return;
    // Must come before the callback: a callback that starts the next walk enables the component
    // again, and disabling it afterwards would stop that walk.
    set_enabled(false);
    // Enabled before a form was given (as its scene stored it), it arrives with no animation.
    Framework::Required(tobbinAnim)->Play(Framework::Text("idle"));
    DispatchArrivedCallback();
}

void TobbinAvatar::FaceRight(bool right)
{
    SE::Transform* parent = Framework::Required(m_animParent);
    SE::Vector3 scale = parent->get_localScale();
    // Taking the absolute value first makes repeated calls harmless: a scale of -2 stays -2 when
    // facing left and becomes 2 when facing right.
    scale.x = right ? std::abs(scale.x) : -std::abs(scale.x);
    parent->set_localScale(scale);
}

void TobbinAvatar::DispatchArrivedCallback()
{
    if (m_tobbinArrivedCallback != nullptr)
        m_tobbinArrivedCallback->Call<void>();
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
