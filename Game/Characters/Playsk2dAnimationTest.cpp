/*
 * Plays the clip, "warn" unless the field is changed, on m_projectileToTest at start; that field
 * must be set, since Start passes it through Framework::Required.
 */
#include "Game/Characters/Playsk2dAnimationTest.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"

Playsk2dAnimationTest::Playsk2dAnimationTest() : m_clipname(Framework::Text("warn"))
{
}

void Playsk2dAnimationTest::Start()
{
    Framework::Required(m_projectileToTest)->PlayAnim(m_clipname);
}

SCRIPT_MEMBERS(Playsk2dAnimationTest)
{
    SCRIPT_FIELD(m_animationToTest);
    SCRIPT_FIELD(m_ttanimToTest);
    SCRIPT_FIELD(m_projectileToTest);
    SCRIPT_FIELD(m_clipname);
    SCRIPT_METHOD(Start);
}
