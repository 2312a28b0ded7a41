// The dialogue box's typewriter text: it reveals a line a letter a frame at most on real time, with
// a beep per letter but the last.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class CvUITxt;

namespace Corvane::Speck
{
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
