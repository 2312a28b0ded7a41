/*
 * Turns a speaker id into a visible portrait and name, and a line of text into letters that appear
 * over time. The portrait half looks its children up in a table built on first use; building it
 * hides them, so the chosen one is switched on afterwards. The typing half runs on a counter:
 * TypeText resets it, Update moves it on against real time, and InstantText jumps it to the end
 * for the next Update to draw.
 */
#include "Game/Interface/DialogueBoxParts.h"

#include <algorithm>

#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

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

// The table is kept after the first build, so children added or renamed later are not picked up.
PortraitSelector::Table* PortraitSelector::get_portraitDictionary()
{
    if (m_portraitDictionary != nullptr)
        return m_portraitDictionary;
    m_portraitDictionary = ScriptNew<Table>();
    SE::Transform* self = get_transform();
    for (int32_t i = 0; i < self->get_childCount(); ++i)
    {
        SE::Transform* child = self->GetChild(i);
        ScriptString* key = Framework::LowerInvariant(child->get_gameObject()->get_name());
        if (m_portraitDictionary->ContainsKey(key))
        {
            Framework::LogError(Framework::GameTimePrefix(GameTime::get_gameTime()) + " PortraitSelector " +
                                Framework::Utf8(key) + " has duplicate portraits.");
            continue;
        }
        m_portraitDictionary->Add(key, child);
        child->get_gameObject()->SetActive(false);
    }
    return m_portraitDictionary;
}

void PortraitSelector::DisplayPortrait(ScriptString* id)
{
    // The label is written before the early return below, so an id that differs only in letter
    // case keeps the portrait but still refreshes the name.
    if (Framework::IsAlive(m_nameLabel))
        m_nameLabel->set_text(Localization::Get(id));
    ScriptString* lowered = Framework::LowerInvariant(id);
    if (ScriptRuntime::StringEqualsOrdinal(lowered, m_currentlyDisplayedPortrait))
        return;
    // On the first call no portrait is recorded yet and Hide returns on the null id. The new id is
    // recorded even if no portrait answers to it, so asking for it again at once returns early
    // without a second warning.
    Hide(m_currentlyDisplayedPortrait, true);
    Hide(lowered, false);
    m_currentlyDisplayedPortrait = lowered;
}

void PortraitSelector::Hide(ScriptString* portraitId, bool hide)
{
    if (ScriptRuntime::StringIsNullOrEmpty(portraitId))
        return;
    SE::Transform* portrait = nullptr;
    if (get_portraitDictionary()->TryGetValue(portraitId, &portrait))
        Framework::Required(portrait)->get_gameObject()->SetActive(!hide);
    else
        Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                              " Found no dialogue portrait for portraitId \"" + Framework::Utf8(portraitId) + "\".");
}

void TypewriterSpriteText::Awake()
{
    Framework::Required(spriteText)->set_text(Empty());
    m_stringToType = Empty();
}

int32_t TypewriterSpriteText::Length() const
{
    return m_stringToType != nullptr ? ScriptRuntime::StringLength(m_stringToType) : 0;
}

// A null or empty line has length 0 and counts as finished at once, as does the state Awake
// leaves.
bool TypewriterSpriteText::get_isFinished() const
{
    return m_counter >= Length();
}

void TypewriterSpriteText::TypeText(ScriptString* textToType)
{
    Framework::Required(spriteText)->set_text(Empty());
    m_counter = 0;
    m_stringToType = textToType;
    m_startTime = SE::Time::get_realtimeSinceStartup();
}

// get_isFinished turns true here, before the label has changed; the last branch of Update then
// draws the full line.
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
        // The letters drawn are those counted before this step. With 3 letters at 0.1 seconds
        // each, the first step draws none and sets the counter to 1, the one past 0.1 draws one,
        // and the one past 0.2 brings the counter to 3, so the branch below draws the whole line
        // in that same frame. Two beeps sound.
        const int32_t shown = std::min(m_counter, length);
        Framework::Required(spriteText)
            ->set_text(ScriptRuntime::StringNewUTF16(length > 0 ? ScriptRuntime::StringChars(m_stringToType) : u"",
                                                     shown));
        ++m_counter;
        if (m_counter < length)
            if (AudioSingleton* audio = AudioSingleton::get_instance(); Framework::IsAlive(audio))
                audio->PlaySound(AudioSingletonEnum::TypewriterBeep, true);
        // Time keeps passing after the line is done, so the step above still runs; the clamp holds
        // the counter at the length.
        m_counter = std::clamp(m_counter, 0, length);
    }
    if (m_counter >= length)
        Framework::Required(spriteText)->set_text(m_stringToType != nullptr ? m_stringToType : Empty());
}
}

SCRIPT_MEMBERS(Corvane::Speck::PortraitSelector)
{
    SCRIPT_FIELD(m_nameLabel).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_portraitDictionary).Private().NotSerialized();
    SCRIPT_FIELD(m_currentlyDisplayedPortrait).Private().NotSerialized();
    SCRIPT_METHOD(DisplayPortrait);
    SCRIPT_METHOD(get_portraitDictionary);
    SCRIPT_METHOD(get_currentlyDisplayedPortrait);
}

SCRIPT_MEMBERS(Corvane::Speck::TypewriterSpriteText)
{
    // Nothing in the class assigns these two. The label must be set before Awake, which requires
    // it.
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
