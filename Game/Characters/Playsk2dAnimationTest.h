// Plays `m_clipname` on the animated projectile at start; the animator and facade fields only
// hold what the bench is set up with.
#pragma once

#include "Game/Characters/AnimProjectile.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/Sk2d/SpriteAnimation.h"
#include "ScriptEngine/ObjectModel.h"

class Playsk2dAnimationTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Playsk2dAnimationTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                                   "Playsk2dAnimationTest")
public:
    Playsk2dAnimationTest();
    void Start();

    sk2dSpriteAnimator* m_animationToTest = nullptr;
    Corvane::Speck::CvAnim* m_ttanimToTest = nullptr;
    Corvane::Speck::AnimProjectile* m_projectileToTest = nullptr;
    ScriptString* m_clipname = nullptr;
};
