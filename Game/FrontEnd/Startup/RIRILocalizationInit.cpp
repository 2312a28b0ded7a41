/*
 * Sets the toolkit's language once in Start, after asking the toolkit for its known languages.
 */
#include "Game/FrontEnd/Startup/RIRILocalizationInit.h"

#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"

namespace Corvane::Speck
{
void RIRILocalizationInit::Start()
{
    ScriptArrayOf<ScriptString*>* languages = Localization::get_knownLanguages();
    // Only a null array stops here; an empty one skips the loop and still reaches the last
    // set_language.
    if (languages == nullptr)
        return;
    ScriptString* english = Framework::Text("English");
    for (int32_t i = 0; i < languages->GetLength(); ++i)
    {
        // An ordinal comparison is exact, so "english" would not match.
        if (ScriptRuntime::StringEqualsOrdinal((*languages)[i], english))
        {
            Localization::set_language(english);
            return;
        }
    }
    // The English system language's name.
    Localization::set_language(english);
}
}

SCRIPT_MEMBERS(Corvane::Speck::RIRILocalizationInit)
{
    SCRIPT_FIELD(m_darevEditorDebugLanguage);
    SCRIPT_METHOD(Start);
}
