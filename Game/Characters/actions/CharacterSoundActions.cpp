/*
 * Plays one-shot clips through AudioManager when a condition holds on entry: the character's art
 * is on the main camera, or the hero's level is within a range. The condition is tested once, and
 * the action finishes whether or not a sound was played.
 */
#include "Game/Characters/actions/CharacterSoundActions.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioActions.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
using Corvane::Audio::AudioManager;

PlayVisibleSfxAction::PlayVisibleSfxAction()
    : m_description(Framework::Text("This action will only play a sound if the attached NPC or Tobbin is visible on screen."))
{
}

void PlayVisibleSfxAction::OnEnter()
{
    if (RevazErevav::AudioClip* clip = ClipOf(m_audioClip))
        if (Anim* art = get_characterAnimation(); art != nullptr && art->OnCamera(RevazErevav::Camera::get_main()))
            AudioManager::PlayOneShot(clip);
    Finish();
}

void LevelRequiredPlayOneShot::OnEnter()
{
    if (m_audioClip != nullptr && m_minLevelRequirement != nullptr && m_maxLevelRequirement != nullptr)
    {
        const int32_t level = Tobbin::RequiredStats()->get_level();
        // Both limits count: with 2 and 3, levels 2 and 3 play and level 4 is silent. A minimum
        // above the maximum matches no level.
        if (m_minLevelRequirement->get_Value() <= level && level <= m_maxLevelRequirement->get_Value())
            for (int32_t i = 0; i < m_audioClip->GetLength(); ++i)
                AudioManager::PlayOneShot(ClipOf((*m_audioClip)[i]));
    }
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::PlayVisibleSfxAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_audioClip);
}

SCRIPT_MEMBERS(Corvane::Speck::LevelRequiredPlayOneShot)
{
    SCRIPT_FIELD(m_audioClip);
    SCRIPT_FIELD(m_minLevelRequirement);
    SCRIPT_FIELD(m_maxLevelRequirement);
}
