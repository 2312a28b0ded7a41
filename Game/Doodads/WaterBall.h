// Water balls: a pooled doodad falling under the engine's gravity on the game clock until it meets
// terrain (a terrain splash) or lava (a lava splash on liquid lava); meeting lava turns that piece
// and every piece overlapping it, directly or through others, to stone. A room change sends it
// back to its pool. Uses the pool, the game clock, the event bus and the lava pieces' interfaces.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Rect.h"

class RoomChangeEvent;

namespace RevazErevav
{
class CapsuleCollider;
class Collider;
class Rigidbody;
}

namespace Corvane::Speck
{
struct ILava;

class WaterBall : public Doodad
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WaterBall, Doodad, kGameAssemblyName, "Corvane.Speck", "WaterBall")
public:
    // One lava piece of the solidification search.
    struct Node
    {
        ILava* lava;
        bool visited;
    };
    using Graph = ScriptVector<Node>;
    static constexpr float kRadius = 0.5f;
    // The search stops once its stack holds more than this many nodes.
    static constexpr size_t kMaxStack = 99;

    WaterBall();
    void Awake();
    void OnDestroy();
    void HandleRoomChange(RoomChangeEvent* e);
    // A flying ball again: still, kinematic, a trigger of radius 0.5, its art shown and playing.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // Falls on the game clock: the velocity first, then the position.
    void DoUpdate() override;
    void OnTriggerEnter(RevazErevav::Collider* col);
    void OnHitTerrain();
    void OnHitLava();
    ScriptObject* ExplosionSequence();
    void Die();

    // Solidifies every lava piece connected to `startLava` by overlapping rectangles.
    static void SolidifyConnectedLava(ILava* startLava);
    static Graph GetAllLavaInRoom();
    // Every node, the current one included, whose rectangle overlaps the current one's.
    static ScriptVector<Node*> GetAllNeighbors(Node* currentNode, Graph& graph);
    // The piece's box in the plane: the collider's size scaled by its transform, the centre offset
    // unscaled, rotation and parents' scale ignored.
    static RevazErevav::Rect LavaRect(ILava* lava);
    // Whether the piece has the box its rectangle is made from.
    static bool HasLavaRect(ILava* lava);

    RevazErevav::LayerMask terrainLayerMask{0};
    RevazErevav::GameObject* art = nullptr;
    CvAnim* anim = nullptr;
    ScriptString* animationName = nullptr;
    CvAnim* terrainSplashAnimPrefab = nullptr;
    CvAnim* lavaSplashAnimPrefab = nullptr;
    Anim* explosionAnimationInstance = nullptr;
    bool isExploding = false;
    RevazErevav::Vector3 velocity{};
    RevazErevav::CapsuleCollider* m_cachedCapsuleCollider = nullptr;
    RevazErevav::Rigidbody* m_cachedRigidbody = nullptr;

private:
    void Burst(CvAnim* splashPrefab);
};
}
