// A bitmap font for the text tests (every glyph 10 wide, advance 10, offset (0, 2), height 12,
// default size 20) on an object of its own, a screen, and the text engine's settings and the event
// camera's class state put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace ToolkitTests
{
// Glyphs for the printable ASCII characters, the thin space included as a space.
UIFont* MakeTestFont(RevazErevav::GameObject* owner, int32_t size = 20);

class TextTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The settings of a label on the test font: left-aligned, no spacing, size 20, line height 20.
    void UseFont();
    std::string Wrap(const char* text, bool* fits = nullptr, bool keepCharCount = false);

    RevazErevav::GameObject* m_Owner = nullptr;
    UIFont* m_Font = nullptr;

private:
    // A started label without a panel makes an interface root, whose event camera reads the screen.
    ScopedScreenManager m_Screen;
    RIRITextSettings m_Saved;
};
}
