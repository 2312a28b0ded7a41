// The dialogue box's portrait selector: its children are the speakers' portraits named by speaker
// id (any letter case); it shows one and writes the speaker's localized name.
#pragma once

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class CvUITxt;

namespace Corvane::Speck
{
class PortraitSelector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PortraitSelector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "PortraitSelector")
public:
    using Table = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::Transform*>;

    // The name label reads the id as given; the portrait is chosen by its lower-case form.
    void DisplayPortrait(ScriptString* id);
    // Built on first read: the children by lower-case name, all hidden; a second child of a name
    // is reported and left alone.
    Table* get_portraitDictionary();
    ScriptString* get_currentlyDisplayedPortrait() const { return m_currentlyDisplayedPortrait; }

    CvUITxt* m_nameLabel = nullptr;
    Table* m_portraitDictionary = nullptr;
    ScriptString* m_currentlyDisplayedPortrait = nullptr;

private:
    void Hide(ScriptString* portraitId, bool hide);
};
}
