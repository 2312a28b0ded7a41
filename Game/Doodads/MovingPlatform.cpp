/*
 * Carries the hero along with platforms that move beneath or beside him. HandleHit puts him on the
 * platform's list and binds the platform to the fixed update service; EarlyFixedUpdate takes him
 * off once contact is lost and unbinds when the list is empty. In between, MoveCharacters adds
 * displacements to a total shared by the platforms, and LateFixedUpdate applies their average to
 * the hero's controller. Awake has to run before Start, which uses the collider, size and box it
 * prepares, and hits and moves are ignored until Start has finished.
 */
#include "Game/Doodads/MovingPlatform.h"

#include <algorithm>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Characters/controllers/ManualBoxHelper.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Doodads/MovingPlatformSupport.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Time/FixedUpdateService.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

// The conversion to the interface needs the full class, so code with just a forward declaration
// can use this function instead.
ICarryingPlatform* FaceOfPlatform(MovingPlatform* platform)
{
    return platform;
}

ScriptArrayOf<MovingPlatform*>* FindEveryPlatform()
{
    return SE::Object::FindObjectsOfType<MovingPlatform>();
}

namespace
{
void CallEarlyFixedUpdate(const CvCallback& callback)
{
    static_cast<MovingPlatform*>(callback.target)->EarlyFixedUpdate();
}

void CallLateFixedUpdate(const CvCallback&)
{
    MovingPlatform::LateFixedUpdate();
}

// Every bound platform registers the same shared late step; removal takes out one of them.
CvCallback* LateStep()
{
    return CvCallback::Make(&CallLateFixedUpdate);
}

// Null while the service locator is disabled; BindToFixedUpdateService then does nothing.
FixedUpdateService* LocatedFixedUpdateService()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<FixedUpdateService>() : nullptr;
}

// Null when the hero, his movement controller or its box controller is absent; callers that can't
// go on without it wrap the call in Required.
BaseController* HeroController()
{
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    return movement != nullptr ? movement->get_controller() : nullptr;
}
}

// Binding and unbinding both get their callback here, so they name the same function and target.
CvCallback* MovingPlatform::EarlyStep()
{
    return CvCallback::Make(&CallEarlyFixedUpdate, this);
}

void MovingPlatform::Awake()
{
    m_cachedCollider = get_gameObject()->GetComponent<SE::Collider>();
    m_boxCollider = ScriptViewAs<SE::BoxCollider>(m_cachedCollider);
    // A box collider supplies its own size, another collider the size of its bounds. Start writes
    // the result into m_box.
    if (m_boxCollider != nullptr)
        m_colliderSize = Flat2(m_boxCollider->get_size());
    else if (m_cachedCollider != nullptr)
        m_colliderSize = Flat2(m_cachedCollider->get_bounds().get_size());
    m_cachedTransform = get_transform();
    m_cachedRigidbody = get_gameObject()->GetComponent<SE::Rigidbody>();
    m_box = ScriptNew<Box>();
}

void MovingPlatform::Start()
{
    m_fixedUpdateService = LocatedFixedUpdateService();
    SE::Bounds bounds = Framework::Required(m_cachedCollider)->get_bounds();
    // The box takes its centre from the collider's bounds and its size from Awake, with zero depth
    // because contacts are judged in two dimensions.
    bounds.set_size(Vector3(m_colliderSize.x, m_colliderSize.y, 0.0f));
    m_box->set_bounds(bounds);
    charactersOnPlatform.clear();
    // From here on HandleHit and MoveCharacters take effect.
    m_charactersListMade = true;
    SE::Rigidbody* body = get_gameObject()->GetComponent<SE::Rigidbody>();
    // A body is added when the object has none, and cached again below because Awake may have
    // stored null; get_box reads that field.
    if (body == nullptr)
        body = get_gameObject()->AddComponent<SE::Rigidbody>();
    body->set_isKinematic(true);
    if (auto* mesh = body->get_gameObject()->GetComponent<SE::MeshCollider>())
        mesh->set_convex(!m_notConvex);
    m_cachedRigidbody = body;
}

// The flag is stored as well as applied, because Start sets the mesh collider's convex state from
// it again.
void MovingPlatform::set_notConvex(bool value)
{
    m_notConvex = value;
    if (auto* mesh = ScriptViewAs<SE::MeshCollider>(m_cachedCollider))
        mesh->set_convex(!value);
}

IBox* MovingPlatform::get_box()
{
    SE::Bounds bounds = m_box->get_bounds();
    if (m_boxCollider != nullptr)
    {
        // Only the centre is refreshed. A transform at (4, 2) with a collider centre of (0, 0.5)
        // puts the box at (4, 2.5).
        bounds.set_center(m_cachedTransform->get_position() + m_boxCollider->get_center());
        m_box->set_bounds(bounds);
    }
    else if (m_cachedRigidbody != nullptr)
    {
        // Shifts the collider's centre by the distance between body and transform. With bounds
        // centred at x 3, the body at 5.2 and the transform at 5, the box is centred at 3.2.
        bounds.set_center(m_cachedCollider->get_bounds().get_center() + m_cachedRigidbody->get_position() -
                          m_cachedTransform->get_position());
        m_box->set_bounds(bounds);
    }
    return m_box;
}

bool MovingPlatform::Carries(ICharacter* character) const
{
    return std::find(charactersOnPlatform.begin(), charactersOnPlatform.end(), character) != charactersOnPlatform.end();
}

void MovingPlatform::HandleHit(SE::GameObject* g)
{
    if (!m_charactersListMade || g == nullptr)
        return;
    ICharacter* character = g->GetComponent<Tobbin>();
    if (character == nullptr)
        character = g->GetComponent<Npc>();
    if (character == nullptr || Carries(character))
        return;
    // An Npc is recognised as a character but dropped here, so the list holds nobody but the hero.
    Tobbin* hero = ScriptViewAs<Tobbin>(FrameworkObjectOf(character));
    if (hero == nullptr)
        return;
    if (m_ignoreSides && HitOnSide(Framework::Required(HeroController())))
        return;
    charactersOnPlatform.push_back(character);
    // The list is filled and the steps are bound before the handlers hear of the change, so they
    // see the new state.
    BindToFixedUpdateService();
    DispatchCharactersOnPlatformChanged();
}

bool MovingPlatform::HitsCollider(RaycastHitArray* hits, SE::Collider* collider)
{
    if (hits == nullptr)
        return false;
    for (SE::RaycastHit& hit : *hits)
        if (hit.get_collider() == collider)
            return true;
    return false;
}

// The buffer is shared and overwritten by the next test, so just the first `count` entries belong
// to this call; later ones may be left from another controller or platform.
bool MovingPlatform::IsABottomHitOnMe(ICharacterController* controller)
{
    if (m_cachedBottomHits == nullptr)
        m_cachedBottomHits = ScriptNewArray<SE::RaycastHit>(BoxHelper::_verticalRays);
    const int32_t count = controller->GetBottomHits(m_cachedBottomHits);
    for (int32_t i = 0; i < count; ++i)
        if ((*m_cachedBottomHits)[i].get_collider() == m_cachedCollider)
            return true;
    return false;
}

bool MovingPlatform::HitOnSide(ICharacterController* controller)
{
    // Contact from above wins: a hero who stands on the platform and also touches its side does
    // not count as a side hit.
    if (IsABottomHitOnMe(controller))
        return false;
    return HitsCollider(controller->GetLeftHits(), m_cachedCollider) ||
           HitsCollider(controller->GetRightHits(), m_cachedCollider);
}

bool MovingPlatform::CharacterIsTouchingMe(ICharacterController* possibleToucher)
{
    if (IsABottomHitOnMe(possibleToucher))
        return true;
    BaseController* hero = HeroController();
    // The side test below applies to the hero alone, and not when sides are ignored; other cases
    // go to the box comparison.
    if (m_ignoreSides || hero == nullptr || FrameworkObjectOf(possibleToucher) != static_cast<ScriptObject*>(hero))
        return BackupMovingPlatformCheck(possibleToucher);
    // The layer number becomes a one-bit mask, for example layer 8 gives 256, which limits the
    // rays to the platform's own layer. They are sent towards the platform: a hero at x 2 beside a
    // platform at x 5 tests his right side.
    const int32_t ownLayer = 1 << get_gameObject()->get_layer();
    RaycastHitArray* sideHits = hero->get_position().x < m_cachedTransform->get_position().x
                                    ? hero->GetRightHits(kSideContactDistance, ownLayer)
                                    : hero->GetLeftHits(kSideContactDistance, ownLayer);
    return HitsCollider(sideHits, m_cachedCollider) || BackupMovingPlatformCheck(possibleToucher);
}

// Compares the two boxes directly when the rays find no bottom contact, which needs a box collider
// here and a box controller on the character. The warning shows when contact was kept by this
// route.
bool MovingPlatform::BackupMovingPlatformCheck(ICharacterController* controller)
{
    if (IsABottomHitOnMe(controller))
        return true;
    auto* box = ScriptViewAs<BaseBoxController>(FrameworkObjectOf(controller));
    if (m_boxCollider == nullptr || box == nullptr)
        return false;
    if (!ManualBoxHelper::IsABottomHit(box, get_box()))
        return false;
    Framework::LogWarning(Framework::RealTimeAndBlank() + "MovingPlatform detected a hit using backup ManualBoxHelper.");
    return true;
}

void MovingPlatform::EarlyFixedUpdate()
{
    // Walking backwards keeps the indices valid: erasing entry 1 of three moves entry 2 down, and
    // that one has been visited already.
    for (auto i = static_cast<int32_t>(charactersOnPlatform.size()) - 1; i >= 0; --i)
    {
        ICharacter* character = charactersOnPlatform[i];
        if (character == nullptr)
            continue;
        MovementController* movement = character->get_movementController();
        BaseController* controller = movement != nullptr ? movement->get_controller() : nullptr;
        // A character without a controller can't be tested for contact and is dropped like one who
        // has left.
        if (controller != nullptr && CharacterIsTouchingMe(controller))
            continue;
        charactersOnPlatform.erase(charactersOnPlatform.begin() + i);
        if (charactersOnPlatform.empty())
            UnbindFromFixedUpdateService();
        DispatchCharactersOnPlatformChanged();
    }
}

void MovingPlatform::MoveCharacters(Vector2 displacement)
{
    // Recorded before the checks, so get_lastMove reports the platform's motion even with nobody
    // aboard.
    lastMove = displacement;
    Tobbin* hero = Tobbin::get_instance();
    if (!m_charactersListMade || hero == nullptr || !Carries(hero))
        return;
    // A side contact passes the move on only during a wall slide, where the hero clings to the
    // platform and has to travel with it.
    if (HitOnSide(Framework::Required(HeroController())))
    {
        auto* movement = ScriptViewAs<TobbinMovementController>(hero->get_movementController());
        if (movement == nullptr || !movement->get_tobbinIsWallSliding())
            return;
    }
    // Sum and count grow together, since LateFixedUpdate divides one by the other.
    m_totalTobbinMovementRequest = m_totalTobbinMovementRequest + displacement;
    ++m_totalTobbinMovementRequestQuantity;
}

void MovingPlatform::LateFixedUpdate()
{
    const int32_t fixedFrame = GameTime::get_fixedFrameCount();
    // Bound platforms each call this, but one move per fixed step gets through: after a move in
    // step 42, a second call in step 42 returns. The count test also prevents a division by zero.
    if (lastMovedFixedFrameCount >= fixedFrame || m_totalTobbinMovementRequestQuantity < 1)
        return;
    // Two platforms asking for 0.2 and 0.4 to the right move the hero by 0.3, not 0.6, so standing
    // on both does not double his speed.
    const Vector2 average = m_totalTobbinMovementRequest / static_cast<float>(m_totalTobbinMovementRequestQuantity);
    m_totalTobbinMovementRequest = Vector2(0.0f, 0.0f);
    m_totalTobbinMovementRequestQuantity = 0;
    BaseController* controller = Framework::Required(HeroController());
    controller->set_position(controller->get_position() + average);
    lastMovedFixedFrameCount = fixedFrame;
}

void MovingPlatform::BindToFixedUpdateService()
{
    // The flag keeps a platform from registering its steps twice.
    if (m_boundToFixedUpdate || m_fixedUpdateService == nullptr)
        return;
    m_fixedUpdateService->add_EarlyFixedUpdate(EarlyStep());
    m_fixedUpdateService->add_LateFixedUpdate(LateStep());
    m_boundToFixedUpdate = true;
}

void MovingPlatform::UnbindFromFixedUpdateService()
{
    if (m_fixedUpdateService != nullptr && Framework::IsAlive(m_fixedUpdateService) && m_boundToFixedUpdate)
    {
        m_fixedUpdateService->remove_EarlyFixedUpdate(EarlyStep());
        m_fixedUpdateService->remove_LateFixedUpdate(LateStep());
    }
    // Cleared even if the service is gone, so the flag does not claim a registration that no
    // longer exists.
    m_boundToFixedUpdate = false;
}
}

// Of the two settings, m_ignoreSides carries the SerializeField attribute; the cached components,
// box and binding state are marked as not serialized because Awake, Start and the binding methods
// set them at run time.
SCRIPT_MEMBERS(Corvane::Speck::MovingPlatform)
{
    SCRIPT_FIELD(m_ignoreSides).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_notConvex).Private();
    SCRIPT_FIELD(m_box).Private().NotSerialized();
    SCRIPT_FIELD(m_boundToFixedUpdate).Private().NotSerialized();
    SCRIPT_FIELD(m_fixedUpdateService).Private().NotSerialized();
    SCRIPT_FIELD(m_boxCollider).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedCollider).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedRigidbody).Private().NotSerialized();
    SCRIPT_FIELD(m_colliderSize).Private().NotSerialized();
    SCRIPT_FIELD(lastMove).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(MoveCharacters);
    SCRIPT_METHOD(EarlyFixedUpdate);
    SCRIPT_METHOD(LateFixedUpdate);
    SCRIPT_METHOD(BindToFixedUpdateService);
    SCRIPT_METHOD(UnbindFromFixedUpdateService);
    SCRIPT_METHOD(DispatchCharactersOnPlatformChanged);
    SCRIPT_METHOD(get_lastMove);
    SCRIPT_METHOD(get_notConvex);
    SCRIPT_METHOD(set_notConvex);
}
