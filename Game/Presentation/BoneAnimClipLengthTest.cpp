/*
 * Times one clip on a spawned instance of the prefab. Start makes the instance that Update then
 * uses; Update treats m_startTest as a request, turns it into an end time and a running flag, and
 * reports once when game time reaches that end.
 */
#include "Game/Presentation/BoneAnimClipLengthTest.h"

#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"

void BoneAnimClipLengthTest::Start()
{
    auto* instance = ScriptViewAs<ZiruvoZedez::BoneAnimation>(
        Instantiate(m_prefabToTest, get_transform()->get_position(), get_transform()->get_rotation()));
    // Spawned at this object's position and rotation first, then parented, so it follows this
    // object from here on.
    Framework::Required(instance)->get_transform()->set_parent(get_transform());
    m_animInstance = instance;
}

void BoneAnimClipLengthTest::Update()
{
    using Corvane::Speck::GameTime;
    if (m_startTest)
    {
        // A clip the instance lacks has no state to time: the null-reference error says so.
        ZiruvoZedez::AnimationStateSM* state = Framework::Required(m_animInstance->get_Item(m_clipName));
        m_animInstance->Play(m_clipName);
        // At game time 12.0 a clip of 1.5 s ends at 13.5, and the first Update at or after that
        // reports.
        m_endTime = GameTime::get_gameTime() + state->get_length();
        // Clearing the request keeps the clip from restarting every frame. Setting it again during
        // a run plays the clip anew and moves the end time, so the interrupted run logs nothing.
        m_startTest = false;
        m_testRunning = true;
        return;
    }
    if (!m_testRunning || GameTime::get_gameTime() < m_endTime)
        return;
    ZiruvoZedez::AnimationStateSM* state = Framework::Required(m_animInstance->get_Item(m_clipName));
    Framework::LogInfo("Finished. On frame " + std::to_string(state->get_frameInt()) + " out of " +
                       std::to_string(state->get_totalFrames()));
    // Without this the result would be logged again every frame.
    m_testRunning = false;
}

SCRIPT_MEMBERS(BoneAnimClipLengthTest)
{
    SCRIPT_FIELD(m_prefabToTest);
    SCRIPT_FIELD(m_clipName);
    SCRIPT_FIELD(m_startTest);
    SCRIPT_FIELD(m_endTime).Private().NotSerialized();
    SCRIPT_FIELD(m_testRunning).Private().NotSerialized();
    SCRIPT_FIELD(m_animInstance).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
