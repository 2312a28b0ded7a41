/*
 * Runs a companion along x towards the hero and raises an event on arrival. WalkToTobbin places it
 * and sets m_walkingToTobbin; Update moves it while that flag is set and clears it when close
 * enough. Placement needs an active room and a hero, which are fetched through Required, while
 * Update tolerates a missing animation.
 */
#include "Game/Characters/Friend.h"

#include <cmath>

#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;
using Corvane::Speck::Tobbin;
using Corvane::Speck::IRoomView;

namespace
{
// Looked up on each call, so a placement uses the height of the room active at that moment, not
// the one from Awake.
SE::Transform* ActiveRoomTransform()
{
    return Framework::Required(IRoomView::get_active())->get_roomTransform();
}
}

void Friend::Awake()
{
    get_transform()->set_parent(ActiveRoomTransform());
    m_anim = Corvane::Speck::CvAnim::InstantiateAnim(m_friendAnimPrefab, m_animParent);
    if (m_anim != nullptr)
        m_anim->get_transform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    m_walkingToTobbin = false;
}

void Friend::PlaceLeftOfTobbin(float distance)
{
    const float heroX = Framework::Required(Tobbin::get_instance())->get_transform()->get_position().x;
    const float roomY = ActiveRoomTransform()->get_position().y;
    get_transform()->set_position(SE::Vector3(heroX - distance, roomY + 3.0f, 0.0f));
}

void Friend::WalkToTobbin()
{
    // Set before the steps that can report a failure, so Update still runs the friend when the
    // clip cannot be played.
    m_walkingToTobbin = true;
    // Placed before the clip (here and when standing): a friend without its animation reports it
    // and still stands or runs where it should.
    PlaceLeftOfTobbin(12.0f);
    Framework::Required(m_anim)->Play(Framework::Text("franticRun"));
}

void Friend::StandNearTobbin()
{
    PlaceLeftOfTobbin(2.0f);
    Framework::Required(m_anim)->Play(Framework::Text("idle"));
}

void Friend::Update()
{
    if (!m_walkingToTobbin)
        return;
    SE::Transform* own = get_transform();
    const SE::Vector3 at = own->get_position();
    // Movement is only ever to the right, which is why the friend is first placed on the hero's
    // left. From 12 away to within 1.5 is 10.5 units, about 2.1 seconds at speed 5 if the hero
    // stands still.
    const float x = at.x + SE::Time::get_deltaTime() * _speed;
    own->set_position(SE::Vector3(x, at.y, at.z));
    if (m_anim != nullptr)
        m_anim->PlayIfNotPlaying(Framework::Text("franticRun"));
    // Only the x distance counts; a difference in height does not delay the arrival.
    if (std::fabs(x - Framework::Required(Tobbin::get_instance())->get_transform()->get_position().x) > 1.5f)
        return;
    if (m_anim != nullptr)
        m_anim->Play(Framework::Text("idle"));
    // Cleared before the event is raised, so a listener that starts another walk does not have its
    // flag wiped afterwards.
    m_walkingToTobbin = false;
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("FriendWalkedToTobbin")));
}

SCRIPT_MEMBERS(Friend)
{
    SCRIPT_FIELD(m_friendAnimPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_animParent).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
    SCRIPT_FIELD(m_walkingToTobbin).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(WalkToTobbin);
    SCRIPT_METHOD(StandNearTobbin);
    SCRIPT_METHOD(Update);
}
