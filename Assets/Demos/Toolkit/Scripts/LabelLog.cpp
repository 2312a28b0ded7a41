/*
 * Compares the label's text with the last one logged on each Update, and logs only a difference.
 */
#include "Assets/Demos/Toolkit/Scripts/LabelLog.h"

#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Debug.h"

void LabelLog::Update()
{
    UILabel* label = GetComponent<UILabel>();
    if (!RevazErevav::Object::op_Implicit(label))
        return;
    ScriptString* text = label->get_text();
    const std::string shown = Framework::Utf8(text);
    // A null m_logged means nothing was logged yet, so the first text is logged even when empty.
    if (m_logged != nullptr && Framework::Utf8(m_logged) == shown)
        return;
    // A null text is kept as an empty one, or the next Update would take it for the first again.
    m_logged = text != nullptr ? text : Framework::Text("");
    RevazErevav::Debug::Log(Framework::Text("UI " + Framework::Utf8(get_name()) + " " + shown));
}

SCRIPT_MEMBERS(LabelLog)
{
    SCRIPT_FIELD(m_logged).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
