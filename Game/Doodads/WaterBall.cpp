/*
 * Runs a pooled falling ball from its reset to its burst. OnInit clears what the last flight left,
 * DoUpdate moves the ball itself, and OnTriggerEnter sorts a contact into lava or terrain and
 * starts the splash routine, which ends in Die. isExploding is the state they share: once set,
 * falling and contacts stop until the next OnInit. A lava contact also runs a search over
 * overlapping lava boxes that needs no ball and works on a graph built for that one hit.
 */
#include "Game/Doodads/WaterBall.h"

#include "Game/Doodads/LavaFaces.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector3;

namespace
{
constexpr int32_t kBallBursting = 0;

// The casts are unchecked: they hold because Awake registers this function for RoomChangeEvent
// with a WaterBall as its target.
void HandleBallRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<WaterBall*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

// Hides the art, then waits while the splash plays; the ball goes back to its pool after it.
bool BallExplosionStep(FrameworkRoutine& routine)
{
    auto* ball = static_cast<WaterBall*>(routine.self);
    if (routine.state == kBallBursting)
    {
        // Set by the routine's first step, not by Burst; from here DoUpdate and OnTriggerEnter
        // return early.
        ball->isExploding = true;
        if (ball->art != nullptr)
            ball->art->SetActive(false);
        // Without a splash there is nothing to wait for, and the playing test below would have no
        // object to ask.
        if (ball->explosionAnimationInstance == nullptr)
        {
            ball->Die();
            return false;
        }
        ball->explosionAnimationInstance->Play();
    }
    // Yielding a state other than kBallBursting makes later steps skip the setup, so the splash is
    // started once and then only polled.
    if (ball->explosionAnimationInstance->get_isPlaying())
        return routine.Yield(kBallBursting + 1, nullptr);
    ball->Die();
    return false;
}
}

WaterBall::WaterBall() : animationName(Framework::Text("waterBall")) {}

void WaterBall::Awake()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleBallRoomChange, this));
    m_cachedCapsuleCollider = get_gameObject()->GetComponent<SE::CapsuleCollider>();
    m_cachedRigidbody = get_gameObject()->GetComponent<SE::Rigidbody>();
}

void WaterBall::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&HandleBallRoomChange, this));
}

void WaterBall::HandleRoomChange(RoomChangeEvent*)
{
    // The listener stays registered from Awake to OnDestroy, so an inactive ball can hear the
    // event too; only an active one is returned.
    if (get_gameObject()->get_activeInHierarchy())
        Die();
}

void WaterBall::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    // A ball that burst before comes back with the flag set and would neither fall nor hit
    // anything.
    isExploding = false;
    Doodad::OnInit(doodadParams);
    velocity = Vector3(0.0f, 0.0f, 0.0f);
    // Kinematic, because DoUpdate sets the position itself; the trigger setting makes contacts
    // arrive at OnTriggerEnter without pushing the ball.
    Framework::Required(m_cachedRigidbody)->set_isKinematic(true);
    Framework::Required(m_cachedCapsuleCollider)->set_isTrigger(true);
    m_cachedCapsuleCollider->set_radius(kRadius);
    if (art != nullptr)
        art->SetActive(true);
    if (anim != nullptr)
        anim->Play(animationName);
}

void WaterBall::DoUpdate()
{
    Doodad::DoUpdate();
    if (isExploding)
        return;
    const float dt = GameTime::get_deltaTime();
    // With gravity -10 and steps of 0.1, a ball at rest gets velocity -1 and moves -0.1, then -2
    // and -0.2.
    velocity = velocity + SE::Physics::get_gravity() * dt;
    SE::Transform* ball = get_transform();
    ball->set_position(ball->get_position() + velocity * dt);
}

void WaterBall::OnTriggerEnter(SE::Collider* col)
{
    if (isExploding || col == nullptr)
        return;
    // Lava is tested before the layer mask, so a lava piece on a terrain layer is still handled as
    // lava.
    if (ILava* lava = CvUtils::GetComponent<ILava>(col->get_gameObject()))
    {
        // The state is read before the search below, which turns this very piece to stone. A solid
        // piece starts the search as well, so liquid pieces overlapping it still change.
        if (FrameworkViewAs<ISolidifyable>(FrameworkObjectOf(lava))->get_isSolid())
            OnHitTerrain();
        else
            OnHitLava();
        SolidifyConnectedLava(lava);
        return;
    }
    // The mask holds one bit per layer: layer 8 gives 256, which passes a mask of 768 but not one
    // of 512.
    if ((terrainLayerMask.get_value() & (1 << col->get_gameObject()->get_layer())) != 0)
        OnHitTerrain();
}

void WaterBall::OnHitTerrain()
{
    Burst(terrainSplashAnimPrefab);
}

void WaterBall::OnHitLava()
{
    Burst(lavaSplashAnimPrefab);
}

void WaterBall::Burst(CvAnim* splashPrefab)
{
    if (isExploding)
        return;
    // Stored before the routine starts, since its first step reads the instance.
    explosionAnimationInstance = InstantiateAnim(splashPrefab, get_transform());
    StartCoroutine(ExplosionSequence());
}

ScriptObject* WaterBall::ExplosionSequence()
{
    return FrameworkRoutine::Make(&BallExplosionStep, this);
}

void WaterBall::Die()
{
    PrefabPool::Return(this);
}

SE::Rect WaterBall::LavaRect(ILava* lava)
{
    SE::BoxCollider* box = lava->get_boxCollider();
    SE::Transform* at = box->get_transform();
    const Vector3 p = at->get_position();
    const Vector3 k = at->get_localScale();
    const Vector3 c = box->get_center();
    const Vector3 s = box->get_size();
    // Position (10, 4), centre (0, 1), size (4, 2) and scale (2, 1) give a corner at (6, 4), width
    // 8 and height 2.
    return SE::Rect(p.x + c.x - s.x * 0.5f * k.x, p.y + c.y - s.y * 0.5f * k.y, s.x * k.x, s.y * k.y);
}

// LavaRect uses the box unchecked, so this has to be asked first.
bool WaterBall::HasLavaRect(ILava* lava)
{
    return Framework::IsAlive(lava->get_boxCollider());
}

WaterBall::Graph WaterBall::GetAllLavaInRoom()
{
    Graph graph;
    for (SE::Component* component : *CvUtils::FindObjectsOfType(ScriptClassOf<ILava>()))
        if (ILava* lava = FrameworkViewAs<ILava>(component))
        {
            // Kept in the graph so that a hit piece still turns to stone, but it has no
            // rectangle to overlap: the search neither reaches it nor goes on from it.
            if (!HasLavaRect(lava))
                Framework::LogWarning(Framework::RealTimeAndBlank() + "WaterBall skips lava " +
                                      Framework::Utf8(component->get_gameObject()->get_name()) +
                                      ": it has no box collider.");
            graph.push_back(Node{lava, false});
        }
    return graph;
}

// The pointers lead into the graph's own elements, so the graph must not grow or be replaced while
// they are in use.
ScriptVector<WaterBall::Node*> WaterBall::GetAllNeighbors(Node* currentNode, Graph& graph)
{
    ScriptVector<Node*> neighbours;
    if (!HasLavaRect(currentNode->lava))
        return neighbours;
    const SE::Rect current = LavaRect(currentNode->lava);
    for (Node& node : graph)
        if (HasLavaRect(node.lava) && LavaRect(node.lava).Overlaps(current))
            neighbours.push_back(&node);
    return neighbours;
}

// Depth-first search with its own stack. If A overlaps B and B overlaps C, a hit on A solidifies
// A, then B, then C, though A and C never touch.
void WaterBall::SolidifyConnectedLava(ILava* startLava)
{
    Graph graph = GetAllLavaInRoom();
    Node* start = nullptr;
    for (Node& node : graph)
        if (node.lava == startLava)
            start = &node;
    if (start == nullptr)
        return;
    ScriptVector<Node*> stack{start};
    while (!stack.empty())
    {
        // Repeated entries count towards the limit too; at 100 entries the search ends and the
        // pieces not yet visited stay as they are.
        if (stack.size() > kMaxStack)
            return;
        Node* node = stack.back();
        stack.pop_back();
        // A piece is pushed by itself and by each visited neighbour; the flag solidifies it once
        // and lets the loop end.
        if (node->visited)
            continue;
        node->visited = true;
        FrameworkViewAs<ISolidifyable>(FrameworkObjectOf(node->lava))->Solidify();
        for (Node* neighbour : GetAllNeighbors(node, graph))
            stack.push_back(neighbour);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::WaterBall)
{
    SCRIPT_FIELD(terrainLayerMask);
    SCRIPT_FIELD(art);
    SCRIPT_FIELD(anim);
    SCRIPT_FIELD(animationName);
    SCRIPT_FIELD(terrainSplashAnimPrefab);
    SCRIPT_FIELD(lavaSplashAnimPrefab);
    // Working state: OnInit resets the first two and Awake looks up the other two.
    SCRIPT_FIELD(isExploding).Private().NotSerialized();
    SCRIPT_FIELD(velocity).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedCapsuleCollider).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedRigidbody).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(HandleRoomChange);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnHitTerrain);
    SCRIPT_METHOD(OnHitLava);
    SCRIPT_METHOD(ExplosionSequence);
    SCRIPT_METHOD(Die);
}
