// The dialogue box's two small parts: the portrait selector, whose children are the speakers'
// portraits named by speaker id (any letter case), showing one and writing the speaker's
// localized name; and the typewriter text, revealing a line a letter a frame at most on real time
// with a beep per letter but the last.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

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

class TypewriterSpriteText : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TypewriterSpriteText, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TypewriterSpriteText")
public:
    void Awake();
    void Update();

    void TypeText(ScriptString* textToType);
    // The whole line shows on the next frame.
    void InstantText();
    bool get_isFinished() const;
    int32_t get_counter() const { return m_counter; }

    CvUITxt* spriteText = nullptr;
    float secondsPerLetter = 0.0f;
    ScriptString* m_stringToType = nullptr;
    float m_startTime = 0.0f;
    int32_t m_counter = 0;

private:
    int32_t Length() const;
};
}
