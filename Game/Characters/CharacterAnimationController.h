// A character's animation front: its art (an animation facade on the prefab) and the bone
// animation under it, bound to the character and its movement controller while the character
// lives; every frame it turns its object to the side the movement controller faces.
#pragma once

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
class Npc;
class MovementController;

class CharacterAnimationController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterAnimationController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "CharacterAnimationController")
public:
    void Init(Npc* npc, MovementController* movementController);
    void Exit();
    // Keeps the object's world x scale on the side the movement controller faces: a walker that
    // turns shows its art turned.
    void Update();
    // Negates the local x scale when the world x scale is on the other side (0 counts as both).
    void FaceRight(bool tf);
    // The art, or null without one.
    Anim* get_characterAnimation() const;
    // The bone animation on the art's object, or null.
    ZiruvoZedez::BoneAnimation* get_boneAnim() const;
    // "attackUnarmed" when the art has that clip, else "attack"; nothing without art.
    void Attack();
    void JumpAnticipation();
    void JumpUp();
    Npc* get_npc() const { return m_npc; }
    MovementController* get_movementController() const { return m_movementController; }

    CvAnim* m_characterAnimation = nullptr;
    Npc* m_npc = nullptr;
    MovementController* m_movementController = nullptr;
};
}
