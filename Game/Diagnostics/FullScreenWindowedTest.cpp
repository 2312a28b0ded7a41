/*
 * Watches the window size once a frame and corrects it when it leaves 16:9. Start records the
 * first size, and Update compares each frame's size with the stored one, lets KeepSixteenByNine
 * choose the side to follow, and stores the new reading. Full screen is toggled in the same Update
 * and is never resized.
 */
#include "Game/Diagnostics/FullScreenWindowedTest.h"

#include <cmath>
#include <optional>
#include <utility>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck::Tests
{
void FullScreenWindowedTest::Awake()
{
    // Keeps the object across scene loads, so the key and the correction work in later scenes too.
    DontDestroyOnLoad(get_gameObject());
}

void FullScreenWindowedTest::Start()
{
    // Seeds the stored size so that the first Update does not take the step up from zero for a
    // resize.
    m_widthLastFrame = RevazErevav::Screen::get_width();
    m_heightLastFrame = RevazErevav::Screen::get_height();
}

std::optional<std::pair<int32_t, int32_t>> FullScreenWindowedTest::KeepSixteenByNine(int32_t lastWidth,
                                                                                     int32_t lastHeight, int32_t width,
                                                                                     int32_t height)
{
    // Only the height moved, so the width follows it: 900 high gives 900 / 9 * 16 = 1600 wide.
    if (width == lastWidth && height != lastHeight)
        return std::pair<int32_t, int32_t>{
            static_cast<int32_t>(std::floor(static_cast<float>(height) / 9.0f * 16.0f)), height};
    // A changed width wins even when the height changed too: 1600 wide gives 1600 * 0.0625 * 9 =
    // 900 high.
    if (width != lastWidth)
        return std::pair<int32_t, int32_t>{
            width, static_cast<int32_t>(std::round(static_cast<float>(width) * 0.0625f * 9.0f))};
    return std::nullopt;
}

void FullScreenWindowedTest::Update()
{
    using RevazErevav::Screen;
    if (ButtonInput::GetKeyDown(RevazErevav::KeyCode::F11))
    {
        Framework::LogInfo(std::to_string(RevazErevav::Time::get_frameCount()) +
                           " Attempting to toggle full screen and windowed mode.");
        Screen::set_fullScreen(!Screen::get_fullScreen());
    }
    const int32_t width = Screen::get_width();
    const int32_t height = Screen::get_height();
    if (!Screen::get_fullScreen())
        if (const auto size = KeepSixteenByNine(m_widthLastFrame, m_heightLastFrame, width, height))
            Screen::SetResolution(size->first, size->second, false);
    // Stores the size read before any correction. The corrected size then counts as a change once
    // more, but 1600x900 maps to itself and settles.
    m_widthLastFrame = width;
    m_heightLastFrame = height;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Tests::FullScreenWindowedTest)
{
    SCRIPT_FIELD(m_widthLastFrame).Private();
    SCRIPT_FIELD(m_heightLastFrame).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
