/*
 * Counts Updates and switches the language once, on the 30th.
 */
#include "Assets/Demos/Toolkit/Scripts/LanguageSwitch.h"

#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Debug.h"

void LanguageSwitch::Update()
{
    // The equality test lets later Updates pass without setting the language again.
    if (++m_frames != 30)
        return;
    Localization::set_language(Framework::Text("Deutsch"));
    RevazErevav::Debug::Log(Framework::Text("Language Deutsch"));
}

SCRIPT_MEMBERS(LanguageSwitch)
{
    SCRIPT_FIELD(m_frames).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
