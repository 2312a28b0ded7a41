/*
 * Polls the input once per Update and turns it into log lines: keys, touches, controllers,
 * on-screen text, then the clock. Keys and touches are reported straight from the engine's state
 * for the frame. Controllers and text are found by comparing with m_Controllers and m_Text, which
 * are replaced once the comparison is done. Start opens the keyboard that LogText reads.
 */
#include "Assets/Demos/EngineTour/Scripts/InputLog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Time.h"

namespace
{
using RevazErevav::Input;
using RevazErevav::KeyCode;

void Write(const std::string& text)
{
    RevazErevav::Debug::Log(ScriptRuntime::StringNewUTF8(text.c_str()));
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

struct NamedKey
{
    std::string name;
    int32_t code;
};

// The keys a feed's runs press, by the engine's key names.
const std::vector<NamedKey>& LoggedKeys()
{
    // Built on the first call and shared afterwards. Letters and digits use their character codes,
    // so "a" is 97 and "0" is 48.
    static const std::vector<NamedKey> keys = []
    {
        std::vector<NamedKey> table = {{"space", 32},     {"return", 13}, {"escape", 27}, {"backspace", 8},
                                       {"tab", 9},        {"up", 273},    {"down", 274},  {"right", 275},
                                       {"left", 276},     {"left shift", 304}};
        for (char letter = 'a'; letter <= 'z'; ++letter)
            table.push_back({std::string(1, letter), letter});
        for (char digit = '0'; digit <= '9'; ++digit)
            table.push_back({std::string(1, digit), digit});
        return table;
    }();
    return keys;
}

// The host's controller buttons by their joystick button numbers.
struct NamedButton
{
    int32_t number;
    const char* name;
};
// Numbers 1 to 3 have no entry, so those buttons are not logged.
constexpr NamedButton kControllerButtons[] = {
    {0, "pause"},          {4, "up"},             {5, "right"},         {6, "down"},        {7, "left"},
    {8, "left shoulder"},  {9, "right shoulder"}, {10, "left trigger"}, {11, "right trigger"},
    {12, "Y"},             {13, "B"},             {14, "A"},            {15, "X"},
};
constexpr int32_t kJoystickButtonsPerJoystick = 20;
constexpr int32_t kLastJoystickWithButtons = 11;

// "[extended,wireless] joystick 1 by Xbox Pad": the part after " by ".
std::string ControllerName(ScriptString* name)
{
    const std::string text = ScriptRuntime::StringToUTF8(name);
    // The first " by " counts, and adding 4 skips its four characters; a name without it is
    // returned whole.
    const size_t by = text.find(" by ");
    return by != std::string::npos ? text.substr(by + 4) : text;
}

// Null stands for a phase that is not logged, and LogTouches skips such a touch.
const char* PhaseName(RevazErevav::TouchPhase phase)
{
    switch (phase)
    {
    case RevazErevav::TouchPhase::Began: return "began";
    case RevazErevav::TouchPhase::Moved: return "moved";
    case RevazErevav::TouchPhase::Ended: return "ended";
    case RevazErevav::TouchPhase::Canceled: return "canceled";
    default: return nullptr;
    }
}

// The names of one list missing from the other, each name matched once.
std::vector<std::string> Missing(const std::vector<std::string>& from, std::vector<std::string> in)
{
    std::vector<std::string> missing;
    for (const std::string& name : from)
    {
        bool found = false;
        for (std::string& other : in)
            if (!found && other == name)
            {
                // A matched entry is used up: with Pad twice in the first list and once in the
                // second, the second Pad is returned as missing. The list is a copy, so the
                // caller's names stay intact.
                other.clear();
                found = true;
            }
        if (!found)
            missing.push_back(name);
    }
    return missing;
}

// A null array gives an empty list, so on the first frame the controllers already connected are
// logged as attached.
std::vector<std::string> Names(ScriptArrayOf<ScriptString*>* names)
{
    std::vector<std::string> out;
    if (names != nullptr)
        for (ScriptString* name : *names)
            out.push_back(ControllerName(name));
    return out;
}
} // namespace

void InputLog::Start()
{
    // Typed text reaches the game through the on-screen keyboard, as on the device.
    m_Keyboard = RevazErevav::TouchScreenKeyboard::Open(ScriptRuntime::StringNewUTF8(""),
                                                        RevazErevav::TouchScreenKeyboardType::Default, false, false);
}

void InputLog::Update()
{
    const int32_t frame = RevazErevav::Time::get_frameCount();
    LogKeys(frame);
    LogTouches();
    LogControllers(frame);
    LogText();
    if (frame % 30 == 0)
    {
        char line[64];
        // Nine significant digits are enough to tell any two float values apart, so the line
        // identifies the engine's time exactly.
        std::snprintf(line, sizeof(line), "time %.9g at frame %d", static_cast<double>(RevazErevav::Time::get_time()),
                      frame);
        Write(line);
    }
}

void InputLog::LogKeys(int32_t frame)
{
    const std::string at = " at frame " + std::to_string(frame);
    for (const NamedKey& key : LoggedKeys())
    {
        // The two tests are independent, so a key that went down and up within one frame gets both
        // lines, down first.
        if (Input::GetKeyDown(static_cast<KeyCode>(key.code)))
            Write("key " + key.name + " down" + at);
        if (Input::GetKeyUp(static_cast<KeyCode>(key.code)))
            Write("key " + key.name + " up" + at);
    }
}

void InputLog::LogTouches()
{
    for (const RevazErevav::Touch& touch : *Input::get_touches())
    {
        const char* phase = PhaseName(touch.get_phase());
        if (phase == nullptr)
            continue;
        const RevazErevav::Vector2 position = touch.get_position();
        Write("finger " + std::to_string(touch.get_fingerId()) + " " + phase + " at (" + Number(position.x) + ", " +
              Number(position.y) + ")");
    }
}

void InputLog::LogControllers(int32_t frame)
{
    ScriptArrayOf<ScriptString*>* now = Input::GetJoystickNames();
    const std::vector<std::string> names = Names(now);
    const std::vector<std::string> before = Names(m_Controllers);
    for (const std::string& name : Missing(names, before))
        Write("controller " + name + " attached");
    for (const std::string& name : Missing(before, names))
        Write("controller " + name + " detached");
    // Replaced only after both comparisons, which need the previous frame's list.
    m_Controllers = now;

    const std::string at = " at frame " + std::to_string(frame);
    // Joysticks count from 1 and names from 0, hence the index joystick - 1 below. With twelve
    // names the twelfth is not polled.
    for (int32_t joystick = 1; joystick <= static_cast<int32_t>(names.size()) && joystick <= kLastJoystickWithButtons;
         ++joystick)
        for (const NamedButton& button : kControllerButtons)
        {
            // Each joystick has its own block of 20 codes after JoystickButton0: button 14 of
            // joystick 2 lies at offset 20 * 2 + 14 = 54 and is logged as "A".
            const auto key = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::JoystickButton0) +
                                                  kJoystickButtonsPerJoystick * joystick + button.number);
            const std::string line = "controller " + names[joystick - 1] + " button " + button.name;
            if (Input::GetKeyDown(key))
                Write(line + " down" + at);
            if (Input::GetKeyUp(key))
                Write(line + " up" + at);
        }
}

void InputLog::LogText()
{
    if (m_Keyboard == nullptr)
        return;
    ScriptString* text = m_Keyboard->get_text();
    const std::string now = ScriptRuntime::StringToUTF8(text);
    // A null m_Text counts as empty, so a keyboard that starts out empty logs nothing.
    if (now != (m_Text != nullptr ? ScriptRuntime::StringToUTF8(m_Text) : std::string()))
        Write("text '" + now + "'");
    m_Text = text;
}

SCRIPT_MEMBERS(InputLog)
{
    SCRIPT_FIELD(m_Keyboard).Private().NotSerialized();
    SCRIPT_FIELD(m_Controllers).Private().NotSerialized();
    SCRIPT_FIELD(m_Text).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
