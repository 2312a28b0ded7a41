// Moving platforms: any solid object that carries the hero when it moves (travelling platforms,
// push blocks, ridden parts of bosses). `MovingPlatform` keeps the characters standing on it (only
// the hero is ever carried), prunes them in the early fixed phase and turns the displacements its
// drivers report into one move of the hero's box per fixed step, in the late phase: the average of
// every platform's request. Its drivers, each in its own header, report what moved the platform:
// `MovingPlatformMover` between the frame's update and late update, `MovingPlatformSelfRunner`
// between two late phases.
#pragma once

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/controllers/Box.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"

namespace RevazErevav
{
class BoxCollider;
class Collider;
class Rigidbody;
}

namespace Corvane::Speck
{
struct ICharacter;
class FixedUpdateService;

class MovingPlatform : public CharacterControllerHitDoodad, public ICarryingPlatform
{
    SCRIPT_CLASS(MovingPlatform, CharacterControllerHitDoodad, kGameAssemblyName, "Corvane.Speck", "MovingPlatform")
public:
    using Characters = ScriptVector<ICharacter*>;
    static constexpr float kSideContactDistance = 0.025f;

    void Awake();
    void Start();
    void OnDisable() { UnbindFromFixedUpdateService(); }

    // Starts carrying the hero when he is not carried yet; enemies are never carried, and a side
    // touch is ignored with `m_ignoreSides`.
    void HandleHit(RevazErevav::GameObject* g) override;
    // The platform moved by `displacement`: a request to move the hero with it, unless it pushes
    // into his side while he is not wall sliding.
    void MoveCharacters(RevazErevav::Vector2 displacement);

    // Drops the characters no longer touching the platform.
    void EarlyFixedUpdate();
    // Shared by every platform: the first run in a fixed step moves the hero by the average request.
    static void LateFixedUpdate();
    void BindToFixedUpdateService();
    void UnbindFromFixedUpdateService();
    bool CharacterIsTouchingMe(ICharacterController* possibleToucher);
    // Touching from the left or right, not standing on it.
    bool HitOnSide(ICharacterController* controller);
    bool BackupMovingPlatformCheck(ICharacterController* controller);

    const Characters& get_charactersOnPlatform() const { return charactersOnPlatform; }
    void add_CharactersOnPlatformChanged(CvCallback* handler) { CharactersOnPlatformChanged.push_back(handler); }
    void remove_CharactersOnPlatformChanged(CvCallback* handler)
    {
        RemoveLastSame(CharactersOnPlatformChanged, handler);
    }
    void DispatchCharactersOnPlatformChanged() { RaiseEvent(CharactersOnPlatformChanged); }
    RevazErevav::Vector2 get_lastMove() const { return lastMove; }
    // Kept on the collider's centre; its size is the one set at Start.
    IBox* get_box() override;
    CharacterControllerHitDoodad* get_hitDoodad() override { return this; }
    bool get_notConvex() const { return m_notConvex; }
    void set_notConvex(bool value);

    bool m_ignoreSides = false;
    bool m_notConvex = false;
    static inline int32_t lastMovedFixedFrameCount = 0;
    // One buffer for every platform's contact tests.
    static inline RaycastHitArray* m_cachedBottomHits = nullptr;
    Box* m_box = nullptr;
    bool m_boundToFixedUpdate = false;
    FixedUpdateService* m_fixedUpdateService = nullptr;
    RevazErevav::BoxCollider* m_boxCollider = nullptr;
    RevazErevav::Transform* m_cachedTransform = nullptr;
    RevazErevav::Collider* m_cachedCollider = nullptr;
    RevazErevav::Rigidbody* m_cachedRigidbody = nullptr;
    RevazErevav::Vector2 m_colliderSize{};
    static inline RevazErevav::Vector2 m_totalTobbinMovementRequest{};
    static inline int32_t m_totalTobbinMovementRequestQuantity = 0;
    CvCallbackList CharactersOnPlatformChanged;
    // Made at Start: before it the platform ignores hits and movements.
    bool m_charactersListMade = false;
    Characters charactersOnPlatform;
    RevazErevav::Vector2 lastMove{};

private:
    bool IsABottomHitOnMe(ICharacterController* controller);
    static bool HitsCollider(RaycastHitArray* hits, RevazErevav::Collider* collider);
    bool Carries(ICharacter* character) const;
    CvCallback* EarlyStep();
};

// ICarryingPlatform's finders: the bodies reach the platforms through their face.
ICarryingPlatform* FaceOfPlatform(MovingPlatform* platform);
ScriptArrayOf<MovingPlatform*>* FindEveryPlatform();
}
