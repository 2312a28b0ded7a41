/*
 * Awake switches the camera's object off; Show switches it on, marks this object to outlive scene
 * loads and starts a coroutine that rewrites the label. The routine's state number doubles as the
 * caption index, and the label's death is what ends the routine.
 */
#include "Game/Presentation/Loading.h"

#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Time;

// The loading caption's four texts, a quarter second each, while the label lives.
bool CaptionStep(FrameworkRoutine& routine)
{
    static const char* const kCaptions[] = {"Loading", "Loading.", "Loading..", "Loading..."};
    auto* loading = static_cast<Loading*>(routine.self);
    // Tested at each resume because the label can be destroyed during the wait; returning false
    // ends the routine.
    if (!Framework::IsAlive(loading->m_loadingLabel))
        return false;
    // The state keeps counting up and the remainder picks the text: state 5 gives 5 % 4 = 1,
    // "Loading.".
    loading->m_loadingLabel->set_text(Framework::Text(kCaptions[routine.state % 4]));
    // Four waits of 0.25 make one full cycle a second long.
    return routine.Yield(routine.state + 1, ScriptNew<RevazErevav::WaitForSeconds>(0.25f));
}
}

void Loading::Awake()
{
    Framework::Required(m_camera)->get_gameObject()->SetActive(false);
}

void Loading::Show()
{
    Framework::LogInfo(std::to_string(Time::get_frameCount()) + " Showing loading text.");
    DontDestroyOnLoad(get_gameObject());
    // Undoes the switch-off in Awake, so Awake must have run before Show for the camera to end up
    // on.
    Framework::Required(m_camera)->get_gameObject()->SetActive(true);
    StartCoroutine(FrameworkRoutine::Make(&CaptionStep, this));
}
}

SCRIPT_MEMBERS(Corvane::Speck::Loading)
{
    SCRIPT_FIELD(m_camera);
    SCRIPT_FIELD(m_loadingLabel);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Show);
}
