/*
 * Merges the registered sources into two shared words, the latest merge and the one before, and
 * answers button queries by comparing them. Each such query calls UpdateButtons first, which
 * merges at most once per frame, so the first caller does the work and later ones read the same
 * result. The loading state comes in over the event bus and gates the merge: the words move only
 * while it is Idle. The device kind is a separate path, worked out from controller names unless a
 * component's override has been copied into the statics.
 */
#include "Game/Input/ButtonInput.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/IInputSource.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/LoadingEventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Time/FixedUpdateService.h"
#include "Platform/InputDeviceKit/InputDeviceKit.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
// Needs the whole code: state 8 does not hold 10 (Jump | Run), since 8 & 10 is 8. None counts as
// held in any state.
bool Holds(ButtonCode state, ButtonCode code)
{
    return (state & code) == code;
}

// One shared bit is enough: state 8 matches code 10. None never matches.
bool HoldsAny(ButtonCode state, ButtonCode code)
{
    return (state & code) != ButtonCode::None;
}

// Changes only A to Z, so the bytes of other UTF-8 characters pass through unaltered and the
// locale plays no part.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The cast relies on this handler being added for LoadingStateEvent alone.
void HearLoadingState(ScriptObject*, ScriptObject* record)
{
    ButtonInput::SetLoadingState(static_cast<LoadingStateEvent*>(record)->get_state());
}
}

ScriptVector<IInputSource*>& ButtonInput::InputSources()
{
    // Built on first use, so a source can register however early it does so.
    static ScriptVector<IInputSource*> sources;
    return sources;
}

void ButtonInput::ListenForLoadingState()
{
    // Input is the loading state's one listener, so a bus that has listeners for it has input's
    // (asking the bus, not remembering it, keeps a replaced or emptied bus from going unheard).
    EventBus* bus = EventBus::get_instance();
    if (bus->HasEntry(ScriptClassOf<LoadingStateEvent>()))
        return;
    bus->AddListener<LoadingStateEvent>(EventBusHandler::Make(&HearLoadingState, nullptr));
    // Raised after the listener is added, so that an answer given during this very call is heard.
    bus->Raise(ScriptNew<LoadingStateRequestEvent>());
}

void ButtonInput::RegisterInputSource(IInputSource* source)
{
    ListenForLoadingState();
    // Every merge asks every source: an empty one would fail each query of the game, not only
    // the caller that registered it.
    if (source == nullptr)
        return;
    // Duplicates are not filtered: a source registered twice is asked twice and must be
    // unregistered twice, though ORing its bits again changes nothing.
    InputSources().push_back(source);
}

void ButtonInput::UnregisterInputSource(IInputSource* source)
{
    ScriptVector<IInputSource*>& sources = InputSources();
    // Takes out the first match only; a source that is not in the list is ignored.
    const auto found = std::find(sources.begin(), sources.end(), source);
    if (found != sources.end())
        sources.erase(found);
}

void ButtonInput::UpdateButtons()
{
    // The stamp starts at 0, so nothing is merged before frame 1.
    if (m_lastFrameUpdated >= RevazErevav::Time::get_frameCount())
        return;
    ListenForLoadingState();
    // Leaves the frame unstamped, so a later query in the same frame can still merge once the
    // state has become Idle.
    if (s_LoadingState != LoadingState::Idle)
        return;
    // Must come before the clearing below, or the last merge would be lost and held buttons would
    // look newly pressed.
    m_previousButtonCodes = m_currentButtonCodes;
    m_currentButtonCodes = ButtonCode::None;
    // A source may unregister while asked; walk a copy.
    const ScriptVector<IInputSource*> sources = InputSources();
    for (IInputSource* source : sources)
        m_currentButtonCodes |= source->GetButtons();
    m_lastFrameUpdated = RevazErevav::Time::get_frameCount();
}

bool ButtonInput::GetButton(ButtonCode code)
{
    UpdateButtons();
    return Holds(m_currentButtonCodes, code);
}

bool ButtonInput::GetButtonDown(ButtonCode code)
{
    UpdateButtons();
    // For Jump | Run (10), previous 0 and current 10 is a press; previous 2 and current 10 is not,
    // because Jump was already held.
    return !HoldsAny(m_previousButtonCodes, code) && Holds(m_currentButtonCodes, code);
}

bool ButtonInput::GetButtonUp(ButtonCode code)
{
    UpdateButtons();
    // The mirror of the press: from 10 to 0 is a release, from 10 to 2 is not, because Jump is
    // still held.
    return Holds(m_previousButtonCodes, code) && !HoldsAny(m_currentButtonCodes, code);
}

bool ButtonInput::GetKey(RevazErevav::KeyCode key)
{
    return RevazErevav::Input::GetKey(key);
}

bool ButtonInput::GetKeyDown(RevazErevav::KeyCode key)
{
    return RevazErevav::Input::GetKeyDown(key);
}

bool ButtonInput::get_anyKeyDown()
{
    return RevazErevav::Input::get_anyKeyDown();
}

bool ButtonInput::GetControllerControl(InputDeviceKit::InputControlType type)
{
    return InputDeviceKit::ActiveDevice().GetControl(type).isPressed;
}

bool ButtonInput::get_anyButton()
{
    UpdateButtons();
    return m_currentButtonCodes != ButtonCode::None;
}

bool ButtonInput::get_anyButtonDown()
{
    // Without a service there is no warning. The warning does not change the answer, which is
    // worked out below either way.
    if (FixedUpdateService* service = get_fixedUpdateService(); service != nullptr && service->get_inFixedUpdate())
    {
        RevazErevav::Debug::LogWarning(Framework::Text(
            Framework::RealTimeStamp() +
            " Should not look for ButtonInput in FixedUpdate()! Sometimes multiple Update()s run before a "
            "FixedUpdate() can so input might be missed."));
    }
    UpdateButtons();
    // Keeps the bits that are new in this merge: previous 2 and current 10 leave 8, so a fresh
    // press counts even while another button is held.
    return ((m_currentButtonCodes & static_cast<ButtonCode>(~static_cast<int32_t>(m_previousButtonCodes)))) !=
           ButtonCode::None;
}

InputType InputTypeOfControllers(const std::vector<std::string>& allNames)
{
    std::vector<std::string> names;
    for (const std::string& name : allNames)
    {
        if (Lower(name).find("webcam") == std::string::npos)
            names.push_back(name);
    }
    // Reached with no controllers, or with nothing but webcams.
    if (names.empty())
        return InputType::Touch;
    // The first name that matches decides, so the order of the list matters when both kinds are
    // attached.
    for (const std::string& name : names)
    {
        const std::string lower = Lower(name);
        if (lower.find("xbox") != std::string::npos)
            return InputType::Xbox;
        if (lower.find("playstation") != std::string::npos || lower.find("motionjoy") != std::string::npos)
            return InputType::Playstation;
    }
    // Runs only after every name has failed the looser test: "Wireless Controller" followed by
    // "Xbox Pad" is Xbox.
    for (const std::string& name : names)
    {
        if (name == "Wireless Controller" || name == "Playstation(R)3 Controller")
            return InputType::Playstation;
    }
    return InputType::Xbox;
}

InputType ButtonInput::get_inputSource()
{
    // The override wins before any controller name is read.
    if (m_overrideActive)
        return m_overriddenPlatform;
    std::vector<std::string> names;
    for (ScriptString* name : *RevazErevav::Input::GetJoystickNames())
        names.push_back(Framework::Utf8(name));
    return InputTypeOfControllers(names);
}

FixedUpdateService* ButtonInput::get_fixedUpdateService()
{
    // The service is cached and looked up again once it is gone. The result can be null while the
    // locator is not enabled, so callers must check it.
    if ((m_fixedUpdateService == nullptr || !Framework::IsAlive(m_fixedUpdateService)) &&
        ServiceLocator::get_isEnabled())
        m_fixedUpdateService = ServiceLocator::get_Get()->GetService<FixedUpdateService>();
    return m_fixedUpdateService;
}

// Copies the component's settings into statics, because get_inputSource has no instance to read
// them from. Changing the fields after Start has no effect until this runs again.
void ButtonInput::ApplyOverride()
{
    m_overrideActive = m_debugOverride;
    m_overriddenPlatform = m_overrideWith;
}

void ButtonInput::Awake()
{
    ListenForLoadingState();
    ApplyOverride();
}

void ButtonInput::Start()
{
    // Applied a second time to pick up settings changed since Awake.
    ApplyOverride();
}

void ButtonInput::Update()
{
    // Merges even in a frame without queries, so that the previous word does not grow older than
    // one frame while the state is Idle.
    UpdateButtons();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ButtonInput)
{
    SCRIPT_FIELD(m_debugOverride);
    SCRIPT_FIELD(m_overrideWith);
    // The shared words belong to the class and not to a component, so they are declared as static
    // fields.
    SCRIPT_STATIC_FIELD(m_currentButtonCodes);
    SCRIPT_STATIC_FIELD(m_previousButtonCodes);
    SCRIPT_STATIC_FIELD(m_overrideActive);
    SCRIPT_STATIC_FIELD(m_overriddenPlatform);
    SCRIPT_STATIC_FIELD(m_lastFrameUpdated);
    SCRIPT_METHOD(RegisterInputSource);
    SCRIPT_METHOD(UnregisterInputSource);
    SCRIPT_METHOD(GetButton);
    SCRIPT_METHOD(GetButtonDown);
    SCRIPT_METHOD(GetButtonUp);
    SCRIPT_METHOD(get_anyButton);
    SCRIPT_METHOD(get_anyButtonDown);
    SCRIPT_METHOD(get_inputSource);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_ENUM_MEMBERS(Corvane::Speck::InputType)
{
    SCRIPT_ENUM_MEMBER(Xbox);
    SCRIPT_ENUM_MEMBER(Playstation);
    SCRIPT_ENUM_MEMBER(Keyboard);
    SCRIPT_ENUM_MEMBER(WiiU);
    SCRIPT_ENUM_MEMBER(Touch);
}
