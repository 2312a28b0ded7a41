/*
 * Times one clip by summing frame times from its start to its completion callback. Start, Update
 * and the callback all go through CountFrame, so the sum does not depend on which of them runs
 * first in a frame.
 */
#include "Assets/Demos/Game/Probes/AnimLog.h"

#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"

namespace
{
void CallOnClipCompleted(const CvCallback& callback)
{
    // The cast holds because Start makes this callback with the AnimLog itself as target.
    static_cast<AnimLog*>(callback.target)->OnClipCompleted();
}

const char* TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}
}

void AnimLog::Start()
{
    auto* anim = get_gameObject()->GetComponent<Corvane::Speck::CvAnim>();
    // Added before Play, so a completion can't come before the listener is there.
    anim->add_ClipCompleted(CvCallback::Make(&CallOnClipCompleted, this));
    anim->Play(Framework::Text("run"));
    m_elapsed = 0.0f;
    // No frame has the number -1, so the call below counts the frame of the play itself.
    m_lastFrameCounted = -1;
    CountFrame();
    if (Framework::IsAlive(m_scrim))
        m_scrim->SetAlpha(0.0f, 2.0f);
    using Corvane::Audio::AudioManager;
    const bool played = AudioManager::PlayResourceOneShot(Framework::Text("Jump"), false);
    RevazErevav::Debug::Log(Framework::Text(std::string("Jump played ") + TrueOrFalse(played)));
    const bool replayed = AudioManager::PlayResourceOneShot(Framework::Text("Jump"), false);
    RevazErevav::Debug::Log(Framework::Text(std::string("Jump replay ") + TrueOrFalse(replayed)));
}

void AnimLog::CountFrame()
{
    const int32_t frame = RevazErevav::Time::get_frameCount();
    if (frame == m_lastFrameCounted)
        return;
    m_lastFrameCounted = frame;
    m_elapsed += RevazErevav::Time::get_deltaTime();
}

void AnimLog::OnClipCompleted()
{
    // The completion may come before this frame's Update; counting here puts the current frame
    // into the logged sum, and the later Update then adds nothing.
    CountFrame();
    RevazErevav::Debug::Log(
        Framework::Text("ClipCompleted run after " + ScriptRuntime::FormatFloat(m_elapsed, "")));
}

SCRIPT_MEMBERS(AnimLog)
{
    SCRIPT_FIELD(m_scrim);
    SCRIPT_FIELD(m_elapsed).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFrameCounted).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
