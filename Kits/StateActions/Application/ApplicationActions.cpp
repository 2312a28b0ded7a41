/*
 * Gives state machines one-shot control of engine-wide services: each action reads its parameters,
 * makes its engine call and stores any reading. Most do their work in OnEnter and finish there.
 * The ones with an everyFrame flag stay unfinished when it is set and repeat the same work in
 * OnUpdate. A background level load is the one job split over time: OnEnter starts it and keeps
 * the operation, and OnUpdate polls that until it is done. Where a load has an event to send, the
 * event goes out before Finish.
 */
#include "Kits/StateActions/Application/ApplicationActions.h"

#include <filesystem>
#include <string>

#include "Kits/StateActions/Physics/PhysicsActionSupport.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmTime.h"
#include "Platform/Host/HostFolders.h"
#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The fixed step at a time scale of 1.
constexpr float kBaseFixedStep = 0.02f;

// Keeps the root of the action's owner across level loads.
void KeepOwnersRoot(FsmStateAction* action)
{
    // Passing the root rather than the owner keeps the whole hierarchy, parents and siblings of
    // the owner included. Without an owner nothing is kept and the calling action simply goes on.
    SE::GameObject* owner = action->get_Owner();
    if (owner != nullptr)
        SE::Object::DontDestroyOnLoad(owner->get_transform()->get_root()->get_gameObject());
}

// A screenshot name stays inside the pictures folder.
bool IsPlainFileName(const std::string& name)
{
    // Both separators are refused whatever the platform, and ".." is refused anywhere in the name,
    // so "shot..1" fails although it has no separator. An empty name passes this test;
    // TakeScreenshot::OnEnter deals with it beforehand.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}
}

void ApplicationQuit::OnEnter()
{
    SE::Application::Quit();
    Finish();
}

void ApplicationRunInBackground::Reset()
{
    runInBackground = FsmBool::op_Implicit(true);
}

void ApplicationRunInBackground::OnEnter()
{
    SE::Application::set_runInBackground(ReadValue(runInBackground));
    Finish();
}

void DontDestroyOnLoad::Reset()
{
    gameObject = nullptr;
}

void DontDestroyOnLoad::OnEnter()
{
    KeepOwnersRoot(this);
    Finish();
}

void RestartLevel::OnEnter()
{
    // The level is loaded again by its own name, so the call needs no parameter.
    SE::Application::LoadLevel(SE::Application::get_loadedLevelName());
    Finish();
}

void GetScreenWidth::Reset()
{
    storeScreenWidth = nullptr;
}

void GetScreenWidth::OnEnter()
{
    // The screen size is an integer and the target variable is a float, hence the cast. The size
    // is read once on entry, so a later resize is not seen until the state is entered again.
    WriteValue(storeScreenWidth, static_cast<float>(SE::Screen::get_width()));
    Finish();
}

void GetScreenHeight::Reset()
{
    storeScreenHeight = nullptr;
}

void GetScreenHeight::OnEnter()
{
    WriteValue(storeScreenHeight, static_cast<float>(SE::Screen::get_height()));
    Finish();
}

void Sleep::Reset()
{
    gameObject = nullptr;
}

void Sleep::OnEnter()
{
    DoSleep();
    Finish();
}

void Sleep::DoSleep()
{
    // A target without a rigidbody is skipped silently, and OnEnter finishes the action either
    // way.
    if (SE::Rigidbody* body = RigidbodyOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        body->Sleep();
}

void GetSystemDateTime::Reset()
{
    storeString = nullptr;
    // Month before day, and a 24-hour clock without seconds.
    format = FsmString::op_Implicit(KitString("MM/dd/yyyy HH:mm"));
    everyFrame = false;
}

void GetSystemDateTime::OnEnter()
{
    // Entry shares the update's code, so the string is already filled on entry and does not wait
    // for the first update.
    OnUpdate();
    if (!everyFrame)
        Finish();
}

void GetSystemDateTime::OnUpdate()
{
    WriteValue(storeString, System::DateTime::get_Now().ToString(ReadValue(format)));
}

void GetTimeInfo::Reset()
{
    getInfo = static_cast<int32_t>(TimeInfo::TimeSinceLevelLoad);
    storeValue = nullptr;
    everyFrame = false;
}

void GetTimeInfo::OnEnter()
{
    DoGetTimeInfo();
    if (!everyFrame)
        Finish();
}

// Picks one clock by the number in getInfo and stores its reading as a float. The real-time cases
// go through FsmTime, while the others come from the engine's Time or from the state.
void GetTimeInfo::DoGetTimeInfo()
{
    // A getInfo outside the enum reaches the default case, so 0 is stored rather than the old
    // value being left in place.
    float value = 0.0f;
    switch (static_cast<TimeInfo>(getInfo))
    {
    case TimeInfo::DeltaTime: value = SE::Time::get_deltaTime(); break;
    case TimeInfo::TimeScale: value = SE::Time::get_timeScale(); break;
    case TimeInfo::SmoothDeltaTime: value = SE::Time::get_smoothDeltaTime(); break;
    case TimeInfo::TimeInCurrentState: value = get_State()->StateTime; break;
    case TimeInfo::TimeSinceStartup: value = SE::Time::get_time(); break;
    case TimeInfo::TimeSinceLevelLoad: value = SE::Time::get_timeSinceLevelLoad(); break;
    case TimeInfo::RealTimeSinceStartup: value = FsmTime::RealtimeSinceStartup(); break;
    // Elapsed real time is the difference of two readings of the same clock: entered at 10.0 s and
    // read at 12.5 s gives 2.5 s.
    case TimeInfo::RealTimeInCurrentState: value = FsmTime::RealtimeSinceStartup() - get_State()->RealStartTime; break;
    default: break;
    }
    WriteValue(storeValue, value);
}

void LoadLevel::Reset()
{
    levelName = FsmString::op_Implicit(KitEmptyString());
    additive = false;
    async = false;
    loadedEvent = nullptr;
    dontDestroyOnLoad = FsmBool::op_Implicit(false);
}

// Starts the load in one of four ways, from the additive and async flags. The immediate forms log,
// send loadedEvent and finish within this call; the async forms return unfinished and leave the
// event and Finish to OnUpdate.
void LoadLevel::OnEnter()
{
    // This has to come before the load, because a non-additive load destroys the objects of the
    // old level that are not marked to be kept.
    if (ReadValue(dontDestroyOnLoad))
        KeepOwnersRoot(this);
    ScriptString* name = ReadValue(levelName);
    // The text copy serves the log lines; the engine gets the script string itself.
    const std::string text = KitText(name);
    if (!async)
    {
        if (additive)
        {
            SE::Application::LoadLevelAdditive(name);
            SE::Debug::Log(KitString("LoadLevelAdditive: " + text));
        }
        else
        {
            SE::Application::LoadLevel(name);
            SE::Debug::Log(KitString("LoadLevel: " + text));
        }
        Log(KitString("LOAD COMPLETE"));
        get_Fsm()->Event(loadedEvent);
        Finish();
        return;
    }
    if (additive)
    {
        asyncOperation = SE::Application::LoadLevelAdditiveAsync(name);
        // The log line keeps its stored spelling.
        SE::Debug::Log(KitString("LoadLevelAdditiveAsyc: " + text));
    }
    else
    {
        asyncOperation = SE::Application::LoadLevelAsync(name);
        SE::Debug::Log(KitString("LoadLevelAsync: " + text));
    }
}

void LoadLevel::OnUpdate()
{
    // The operation is non-null only while a load started by this action is pending, so updates
    // without one do nothing.
    if (asyncOperation != nullptr && asyncOperation->get_isDone())
    {
        // Cleared before the event is sent: should the event lead back into OnEnter, a new
        // operation stored there is not wiped afterwards, and a finished load is not reported
        // twice.
        asyncOperation = nullptr;
        get_Fsm()->Event(loadedEvent);
        Finish();
    }
}

void LoadLevelNum::Reset()
{
    levelIndex = nullptr;
    additive = false;
    loadedEvent = nullptr;
    dontDestroyOnLoad = FsmBool::op_Implicit(false);
}

void LoadLevelNum::OnEnter()
{
    if (ReadValue(dontDestroyOnLoad))
        KeepOwnersRoot(this);
    // The index form has no async variant, so the event and Finish follow directly in the same
    // call.
    if (additive)
        SE::Application::LoadLevelAdditive(ReadValue(levelIndex));
    else
        SE::Application::LoadLevel(ReadValue(levelIndex));
    get_Fsm()->Event(loadedEvent);
    Finish();
}

void ScaleTime::Reset()
{
    timeScale = FsmFloat::op_Implicit(1.0f);
    adjustFixedDeltaTime = FsmBool::op_Implicit(true);
    everyFrame = false;
}

void ScaleTime::OnEnter()
{
    DoTimeScale();
    if (!everyFrame)
        Finish();
}

void ScaleTime::DoTimeScale()
{
    SE::Time::set_timeScale(ReadValue(timeScale));
    // The scale is read back from the engine, so the step follows the value the engine holds and
    // not the raw parameter. At a scale of 0.5 the step is 0.01 s of game time; half a game second
    // passes per real second, which still makes 50 steps.
    SE::Time::set_fixedDeltaTime(SE::Time::get_timeScale() * kBaseFixedStep);
}

void TakeScreenshot::Reset()
{
    filename = FsmString::op_Implicit(KitEmptyString());
    autoNumber = false;
}

void TakeScreenshot::OnEnter()
{
    // A missing filename parameter is treated like an empty name.
    const std::string name = filename != nullptr ? KitText(filename->get_Value()) : std::string();
    if (name.empty())
        return;
    if (!IsPlainFileName(name))
    {
        SE::Debug::LogError(KitString("TakeScreenshot: invalid file name"));
        Finish();
        return;
    }
    const std::string folder = GetHostPicturesFolder() + "/";
    std::string path = folder + name + ".png";
    // Without autoNumber the plain path is used even if a file of that name already exists.
    if (autoNumber)
    {
        std::error_code ignored;
        // The unnumbered name is tried first on every visit. With shot.png and shot1.png present
        // and the counter at 0, the loop passes both and stops at shot2.png with the counter at 2;
        // the next capture then goes on to shot3.png. The error_code overload returns false on a
        // failed check instead of throwing, so an error ends the loop with the current path.
        while (std::filesystem::exists(path, ignored))
        {
            ++screenshotCount;
            path = folder + name + std::to_string(screenshotCount) + ".png";
        }
    }
    SE::Application::CaptureScreenshot(KitString(path));
    Finish();
}

SCRIPT_MEMBERS(ApplicationQuit) {}

SCRIPT_MEMBERS(ApplicationRunInBackground)
{
    SCRIPT_FIELD(runInBackground);
}

SCRIPT_MEMBERS(DontDestroyOnLoad)
{
    SCRIPT_FIELD(gameObject);
}

SCRIPT_MEMBERS(RestartLevel) {}

SCRIPT_MEMBERS(GetScreenWidth)
{
    SCRIPT_FIELD(storeScreenWidth);
}

SCRIPT_MEMBERS(GetScreenHeight)
{
    SCRIPT_FIELD(storeScreenHeight);
}

SCRIPT_MEMBERS(Sleep)
{
    SCRIPT_FIELD(gameObject);
}

SCRIPT_MEMBERS(GetSystemDateTime)
{
    SCRIPT_FIELD(storeString);
    SCRIPT_FIELD(format);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetTimeInfo)
{
    SCRIPT_FIELD(getInfo);
    SCRIPT_FIELD(storeValue);
    SCRIPT_FIELD(everyFrame);
}

// The pending asyncOperation is left out of this list: it is working state and not a parameter.
SCRIPT_MEMBERS(LoadLevel)
{
    SCRIPT_FIELD(levelName);
    SCRIPT_FIELD(additive);
    SCRIPT_FIELD(async);
    SCRIPT_FIELD(loadedEvent);
    SCRIPT_FIELD(dontDestroyOnLoad);
}

SCRIPT_MEMBERS(LoadLevelNum)
{
    SCRIPT_FIELD(levelIndex);
    SCRIPT_FIELD(additive);
    SCRIPT_FIELD(loadedEvent);
    SCRIPT_FIELD(dontDestroyOnLoad);
}

SCRIPT_MEMBERS(ScaleTime)
{
    SCRIPT_FIELD(timeScale);
    SCRIPT_FIELD(adjustFixedDeltaTime);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(TakeScreenshot)
{
    SCRIPT_FIELD(filename);
    SCRIPT_FIELD(autoNumber);
}
}
