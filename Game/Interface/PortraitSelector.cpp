/*
 * Shows one speaker portrait at a time among the child objects and puts the speaker's localized
 * name in a label. DisplayPortrait lowers the id, then hides the old portrait and activates the
 * new one, both through Hide, which finds them in a name table. The table is built at the first
 * lookup, which hides the children it takes in before one of them is activated.
 */
#include "Game/Interface/PortraitSelector.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

PortraitSelector::Table* PortraitSelector::get_portraitDictionary()
{
    if (m_portraitDictionary != nullptr)
        return m_portraitDictionary;
    // Later reads return this same table, so children added or renamed afterwards are not picked
    // up.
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
    if (Framework::IsAlive(m_nameLabel))
        m_nameLabel->set_text(Localization::Get(id));
    ScriptString* lowered = Framework::LowerInvariant(id);
    // The same id in another letter case, such as "Guard" after "GUARD", stops here with only the
    // label rewritten.
    if (ScriptRuntime::StringEqualsOrdinal(lowered, m_currentlyDisplayedPortrait))
        return;
    Hide(m_currentlyDisplayedPortrait, true);
    Hide(lowered, false);
    // Remembered even when no portrait was found, so repeating an unknown id does not warn again.
    m_currentlyDisplayedPortrait = lowered;
}

void PortraitSelector::Hide(ScriptString* portraitId, bool hide)
{
    // Before the first DisplayPortrait nothing is recorded as shown, so hiding the old portrait
    // ends here without a warning.
    if (ScriptRuntime::StringIsNullOrEmpty(portraitId))
        return;
    SE::Transform* portrait = nullptr;
    if (get_portraitDictionary()->TryGetValue(portraitId, &portrait))
        Framework::Required(portrait)->get_gameObject()->SetActive(!hide);
    else
        Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                              " Found no dialogue portrait for portraitId \"" + Framework::Utf8(portraitId) + "\".");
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
