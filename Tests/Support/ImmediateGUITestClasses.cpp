/*
 * Implements script-side GUI entry points that note each call in one shared record, which a test
 * reads afterwards. A test calls Reset, registers window functions in the record, and runs the
 * engine's GUI code, which then calls back into these methods. The master event is a second shared
 * record, whose address is handed to the engine.
 */
#include "Tests/Support/ImmediateGUITestClasses.h"

#include "Platform/ScriptRuntime/InternalCalls/EventCalls.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/imgui/gui/GUIState.h"

namespace ImmediateGUITestSupport
{
StandInRecord& Record()
{
    static StandInRecord record;
    return record;
}

InputEvent& MasterEventRecord()
{
    static InputEvent record;
    return record;
}

void Reset()
{
    // Both records are assigned in place, so an address the engine was given earlier stays valid.
    Record() = StandInRecord();
    MasterEventRecord() = InputEvent();
}

RevazErevav::GUIContent* MakeContent(const char* text, const char* tooltip, ScriptObject* image)
{
    auto* content = ScriptNew<RevazErevav::GUIContent>();
    content->m_Text = ScriptingStringNewUTF8(text);
    content->m_Tooltip = ScriptingStringNewUTF8(tooltip);
    content->m_Image = image;
    return content;
}
}

namespace RevazErevav
{
void Event::Internal_MakeMasterEventCurrent()
{
    ++ImmediateGUITestSupport::Record().masterEventCalls;
    InternalCalls::Event::Internal_SetNativeEvent::Call(&ImmediateGUITestSupport::MasterEventRecord());
}

void GUIUtility::BeginGUI(int32_t, int32_t, int32_t)
{
    ++ImmediateGUITestSupport::Record().beginGUICalls;
}

void GUIUtility::EndGUI(int32_t)
{
    ++ImmediateGUITestSupport::Record().endGUICalls;
}

bool GUIUtility::EndGUIFromException(ScriptObject* exception)
{
    ++ImmediateGUITestSupport::Record().exceptionCalls;
    if (exception == nullptr)
        return false;
    const auto* thrown = static_cast<const System::Exception*>(exception);
    // The cast is unchecked, so the object must be a System::Exception. Any message other than
    // kLeaveGUIMessage returns false, as null does.
    return ScriptingStringToUTF8(thrown->_message) == ImmediateGUITestSupport::kLeaveGUIMessage;
}

void GUI::CallWindowDelegate(ScriptObject*, int32_t id, ScriptObject*, int32_t, float, float, ScriptObject*)
{
    ImmediateGUITestSupport::StandInRecord& record = ImmediateGUITestSupport::Record();
    // Noted before the function runs, since that may change the current event. Window 3 during an
    // event of type 7 gives "window 3 7"; a window without a registered function is noted too.
    record.windowCalls.push_back("window " + std::to_string(id) + " " +
                                 std::to_string(GetGUIState().GetCurrentEvent().type));
    const auto function = record.windowFunctions.find(id);
    if (function != record.windowFunctions.end())
        function->second();
}

SCRIPT_MEMBERS(GUIContent)
{
    SCRIPT_FIELD(m_Text);
    SCRIPT_FIELD(m_Image);
    SCRIPT_FIELD(m_Tooltip);
}

SCRIPT_MEMBERS(Event)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_METHOD(Internal_MakeMasterEventCurrent);
}

SCRIPT_MEMBERS(GUIUtility)
{
    SCRIPT_METHOD(BeginGUI);
    SCRIPT_METHOD(EndGUI);
    SCRIPT_METHOD(EndGUIFromException);
}

SCRIPT_MEMBERS(GUI)
{
    SCRIPT_METHOD(CallWindowDelegate);
}
}
