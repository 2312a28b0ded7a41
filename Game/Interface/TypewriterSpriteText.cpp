/*
 * Types a line into a label by comparing real time with a letter counter. TypeText stores the
 * line, zeroes the counter and notes the start time; Update shows the letters counted so far and
 * raises the counter when the next is due. The counter is the only measure of progress, so
 * InstantText merely moves it to the end and leaves the label to Update.
 */
#include "Game/Interface/TypewriterSpriteText.h"

#include <algorithm>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
ScriptString* Empty()
{
    return Framework::Text("");
}
}

void TypewriterSpriteText::Awake()
{
    Framework::Required(spriteText)->set_text(Empty());
    m_stringToType = Empty();
}

int32_t TypewriterSpriteText::Length() const
{
    // A null line counts as empty, so it is finished at once.
    return m_stringToType != nullptr ? ScriptRuntime::StringLength(m_stringToType) : 0;
}

bool TypewriterSpriteText::get_isFinished() const
{
    // This follows the counter, not the label: after InstantText it is true before the label has
    // changed.
    return m_counter >= Length();
}

void TypewriterSpriteText::TypeText(ScriptString* textToType)
{
    Framework::Required(spriteText)->set_text(Empty());
    m_counter = 0;
    m_stringToType = textToType;
    m_startTime = SE::Time::get_realtimeSinceStartup();
}

void TypewriterSpriteText::InstantText()
{
    m_counter = Length();
}

void TypewriterSpriteText::Update()
{
    const int32_t length = Length();
    // Real time, so a paused game still types; one letter a frame at most.
    if (SE::Time::get_realtimeSinceStartup() - m_startTime > static_cast<float>(m_counter) * secondsPerLetter)
    {
        // The text is set from the counter before it rises. For "abc" successive steps set
        // nothing, "a" and "ab", with the counter going to 1, 2 and 3; at 3 the block below
        // replaces "ab" with "abc" in the same frame, and no beep sounds.
        const int32_t shown = std::min(m_counter, length);
        Framework::Required(spriteText)
            ->set_text(ScriptRuntime::StringNewUTF16(length > 0 ? ScriptRuntime::StringChars(m_stringToType) : u"",
                                                     shown));
        ++m_counter;
        if (m_counter < length)
            if (AudioSingleton* audio = AudioSingleton::get_instance(); Framework::IsAlive(audio))
                audio->PlaySound(AudioSingletonEnum::TypewriterBeep, true);
        // Once the line is done, the step above still raises the counter on later frames, and this
        // brings it back to the length. An empty line likewise goes from 0 to 1 and back.
        m_counter = std::clamp(m_counter, 0, length);
    }
    // This also serves InstantText, whose counter is at the end before the letters were shown.
    if (m_counter >= length)
        Framework::Required(spriteText)->set_text(m_stringToType != nullptr ? m_stringToType : Empty());
}
}

SCRIPT_MEMBERS(Corvane::Speck::TypewriterSpriteText)
{
    SCRIPT_FIELD(spriteText);
    SCRIPT_FIELD(secondsPerLetter);
    SCRIPT_FIELD(m_stringToType).Private().NotSerialized();
    SCRIPT_FIELD(m_startTime).Private().NotSerialized();
    SCRIPT_FIELD(m_counter).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(TypeText);
    SCRIPT_METHOD(InstantText);
    SCRIPT_METHOD(get_isFinished);
    SCRIPT_METHOD(get_counter);
}
