// The GUI's internal calls over script objects: style states and offsets by index (an index out
// of range is the script's argument fault), offsets grown and shrunk, the event's type and Use
// through its record, and the tooltip.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/EventCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUICalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUIStyleCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RectOffsetCalls.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/bindings/IMGUIBindings.h"
#include "Runtime/imgui/gui/GUIBindings.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/scripting/EngineValueWrappers.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace gui_bindings_tests
{
// The engine records behind the script style and offset.
::GUIStyle& Record(RevazErevav::GUIStyle* style)
{
    // The script object holds its engine record as an untyped pointer. The cast gives a reference
    // to the live record rather than a copy, so the tests can compare addresses inside it and
    // write values that the internal calls then see.
    return *static_cast<::GUIStyle*>(style->m_Ptr);
}

::RectOffset& Record(RevazErevav::RectOffset* offset)
{
    return *static_cast<::RectOffset*>(offset->m_Ptr);
}

class GUIBindingsTest : public testing::Test
{
protected:
    // Scripting is set up before the internal calls are registered, and the GUI state comes last.
    // The assertion stops a test from running on a state left behind by another one.
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetImmediateGUIBindingGroups());
        RegisterInternalCallGroups(GetIMGUIScriptBindingGroups());
        ASSERT_EQ(GetGUIStatePointer(), nullptr);
        CreateGUIState();
    }
    void TearDown() override { DestroyGUIState(); }

    // The class name of the script exception the call raised, empty when it returned.
    template <class Call>
    static std::string Raised(Call call)
    {
        // Catches script exceptions alone, so a different C++ exception still reaches the test
        // framework and fails the test. The class name comes without its namespace, which is why
        // the tests compare with plain "ArgumentException".
        try
        {
            call();
        }
        catch (const ScriptThrownException& thrown)
        {
            return ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException()));
        }
        return std::string();
    }
};

TEST_F(GUIBindingsTest, StatesAndOffsetsAreReachedByIndexWithinTheirRangesOnly)
{
    auto* style = ScriptNew<RevazErevav::GUIStyle>();
    // Compares addresses, not contents: each call must point into the style's own record, so that
    // a script writing through the pointer changes this style.
    for (int32_t i = 0; i < kGUIStyleStateCount; ++i)
        EXPECT_EQ(InternalCalls::GUIStyle::GetStyleStatePtr::Call(style, i), &Record(style).GetState(i));
    EXPECT_EQ(InternalCalls::GUIStyle::GetRectOffsetPtr::Call(style, 2), &Record(style).m_Padding);
    // One index below the range and one above it. Raised gives an empty string when the call
    // returns, so a missing range check shows up as a failed comparison.
    for (int32_t index : {-1, 8})
        EXPECT_EQ(Raised([&] { InternalCalls::GUIStyle::GetStyleStatePtr::Call(style, index); }), "ArgumentException")
            << index;
    for (int32_t index : {-1, 4})
        EXPECT_EQ(Raised([&] { InternalCalls::GUIStyle::GetRectOffsetPtr::Call(style, index); }), "ArgumentException")
            << index;

    auto* offset = ScriptNew<RevazErevav::RectOffset>();
    // The order is left 1, right 2, top 3, bottom 4, as the sums further down show. Four different
    // values make a swapped side visible.
    Record(offset) = RectOffset{1, 2, 3, 4};
    // Index 3 is the overflow, the last valid offset, so the same call with index 4 has to raise.
    InternalCalls::GUIStyle::AssignRectOffset::Call(style, 3, offset->m_Ptr);
    EXPECT_EQ(Record(style).m_Overflow.m_Bottom, 4);
    EXPECT_EQ(Raised([&] { InternalCalls::GUIStyle::AssignRectOffset::Call(style, 4, offset->m_Ptr); }),
              "ArgumentException");

    ScriptRecords::Rect grown{};
    // Adding moves the corner out by left and top and widens by both sides: x 10 - 1 = 9, y 10 - 3
    // = 7, width 20 + 1 + 2 = 23, height 20 + 3 + 4 = 27.
    InternalCalls::RectOffset::INTERNAL_CALL_Add::Call(offset, ScriptRecords::Rect{10, 10, 20, 20}, &grown);
    EXPECT_EQ(grown.m_XMin, 9.0f);
    EXPECT_EQ(grown.m_YMin, 7.0f);
    EXPECT_EQ(grown.m_Width, 23.0f);
    EXPECT_EQ(grown.m_Height, 27.0f);
    ScriptRecords::Rect back{};
    // Removing is the exact inverse on the grown rectangle: x 9 + 1 = 10 and height 27 - 3 - 4 =
    // 20.
    InternalCalls::RectOffset::INTERNAL_CALL_Remove::Call(offset, grown, &back);
    EXPECT_EQ(back.m_XMin, 10.0f);
    EXPECT_EQ(back.m_Height, 20.0f);
}

TEST_F(GUIBindingsTest, TheEventsTypeFollowsTheStateAndUseMarksItsRecord)
{
    auto* event = ScriptNew<RevazErevav::Event>();
    // This reference stays usable while the script object's pointer is cleared further down, and
    // it is what the pointer is restored from.
    InputEvent& record = *static_cast<InputEvent*>(event->m_Ptr);
    record.type = InputEvent::kMouseDown;
    GUIState& state = GetGUIState();
    state.GetClipState().Begin(record);
    EXPECT_EQ(InternalCalls::Event::get_type::Call(event), InputEvent::kMouseDown);
    // Disabling the GUI changes what the script reads, not the event itself. Use still writes to
    // the record while the GUI is disabled, as the next check shows.
    state.enabled = 0;
    EXPECT_EQ(InternalCalls::Event::get_type::Call(event), InputEvent::kIgnore);
    InternalCalls::Event::Use::Call(event);
    EXPECT_EQ(record.type, InputEvent::kUsed);
    state.GetClipState().End(record);

    // The event owns its record: it gets it back for its finalizer.
    event->m_Ptr = nullptr;
    EXPECT_EQ(Raised([&] { InternalCalls::Event::Use::Call(event); }), "NullReferenceException");
    event->m_Ptr = &record;

    // The state must refer to the very record passed in, hence the comparison of addresses. After
    // null it goes back to some other event, since GetCurrentEvent returns a reference and has to
    // have one to give.
    InternalCalls::Event::Internal_SetNativeEvent::Call(&record);
    EXPECT_EQ(&state.GetCurrentEvent(), &record);
    InternalCalls::Event::Internal_SetNativeEvent::Call(nullptr);
    EXPECT_NE(&state.GetCurrentEvent(), &record);
}

TEST_F(GUIBindingsTest, TheTooltipIsTheMouseOneElseTheKeyboardOne)
{
    // With no tooltip set the script gets a null string, not an empty one.
    EXPECT_EQ(InternalCalls::GUI::Internal_GetTooltip::Call(), nullptr);
    GetGUIState().SetKeyboardTooltip(UTF16String("keys"));
    EXPECT_EQ(ScriptRuntime::StringToUTF8(InternalCalls::GUI::Internal_GetTooltip::Call()), "keys");
    // The keyboard tooltip is still set here, so this shows that the mouse one wins when both
    // exist.
    GetGUIState().SetMouseTooltip(UTF16String("mouse"));
    EXPECT_EQ(ScriptRuntime::StringToUTF8(InternalCalls::GUI::Internal_GetTooltip::Call()), "mouse");
}
}
