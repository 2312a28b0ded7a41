// Toggles full screen on F11 and keeps a dragged window at 16:9 whichever side moved.
#pragma once

#include <optional>
#include <utility>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck::Tests
{
class FullScreenWindowedTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FullScreenWindowedTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck.Tests",
                 "FullScreenWindowedTest")
public:
    void Awake();
    void Start();
    void Update();

    // The windowed size that keeps 16:9 after a resize from the last frame's size, or none when
    // the size did not change.
    static std::optional<std::pair<int32_t, int32_t>> KeepSixteenByNine(int32_t lastWidth, int32_t lastHeight,
                                                                         int32_t width, int32_t height);

    int32_t m_widthLastFrame = 0;
    int32_t m_heightLastFrame = 0;
};
}
