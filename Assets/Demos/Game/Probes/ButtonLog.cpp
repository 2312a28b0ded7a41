/*
 * Turns the merged button state into log lines, one per change. Update refreshes ButtonInput,
 * derives the buttons that just went down, and compares held, down and source with the values kept
 * from the last change.
 */
#include "Assets/Demos/Game/Probes/ButtonLog.h"

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PlayerPrefs.h"

void ButtonLog::Update()
{
    using Corvane::Speck::ButtonInput;
    // This call comes before the reads, so they see the state it leaves behind.
    ButtonInput::UpdateButtons();
    const auto held = static_cast<int32_t>(ButtonInput::m_currentButtonCodes);
    // Keeps the bits set now but not before: held 5 with previous 4 gives down 1, and the next
    // frame with 5 still held gives 0, which counts as a change too.
    const int32_t down = held & ~static_cast<int32_t>(ButtonInput::m_previousButtonCodes);
    const auto source = static_cast<int32_t>(ButtonInput::get_inputSource());
    if (held == m_held && down == m_down && source == m_source)
        return;
    // The values are stored before the preference is looked at, so a change made while logging is
    // off is not logged later.
    m_held = held;
    m_down = down;
    m_source = source;
    if (RevazErevav::PlayerPrefs::GetInt(Framework::Text("DevButtonLog"), 0) != 1)
        return;
    RevazErevav::Debug::Log(Framework::Text("Buttons " + std::to_string(held) + " down " + std::to_string(down) +
                                            " source " + std::to_string(source)));
}

SCRIPT_MEMBERS(ButtonLog)
{
    SCRIPT_FIELD(m_held).Private().NotSerialized();
    SCRIPT_FIELD(m_down).Private().NotSerialized();
    SCRIPT_FIELD(m_source).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
