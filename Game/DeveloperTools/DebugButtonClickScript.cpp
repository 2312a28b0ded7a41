/*
 * Turns clicks on three buttons into calls on the panel script that owns them. Start switches the
 * panel's object on or off by build type and, in debug builds, attaches the click handlers;
 * OnDestroy detaches them. Each handler recovers the script from the callback's target, which then
 * shows the memory totals or steps the hero's level. The hero is looked up on demand and kept in
 * m_tobbin, which ShowLevel reads afterwards.
 */
#include "Game/DeveloperTools/DebugButtonClickScript.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/DeveloperTools/DebugWindowSoundLogger.h"
#include "Game/DeveloperTools/DebugWindowTextureLogger.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"

namespace Corvane::Speck
{
namespace
{
// The cast relies on BindButtons passing the script itself as the target. Despite its name, this
// click runs the memory report.
void CheatClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<DebugButtonClickScript*>(callback.target)->ShowMemory();
}

void LevelDownClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<DebugButtonClickScript*>(callback.target)->LevelDownTobbin();
}

void LevelUpClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<DebugButtonClickScript*>(callback.target)->LevelUpTobbin();
}

// Decimal megabytes with three places: 1,500,000 bytes gives 1.500.
std::string Megabytes(int32_t bytes)
{
    return ScriptRuntime::FormatFloat(static_cast<float>(bytes) / 1000000.0f, "F3");
}
}

void DebugButtonClickScript::Start()
{
    const bool debugBuild = RevazErevav::Debug::get_isDebugBuild();
    get_gameObject()->SetActive(debugBuild);
    if (debugBuild)
        BindButtons(true);
}

void DebugButtonClickScript::OnDestroy()
{
    // Runs in non-debug builds too, where Start attached nothing.
    BindButtons(false);
}

void DebugButtonClickScript::BindButtons(bool bind)
{
    struct Binding
    {
        CvUIBtn* button;
        void (*handler)(const CvCallback&, ScriptObject*, ScriptObject*);
    };
    const Binding bindings[] = {
        {m_cheatButton, &CheatClicked},
        {m_levelDownButton, &LevelDownClicked},
        {m_levelUpButton, &LevelUpClicked},
    };
    for (const Binding& binding : bindings)
    {
        if (!Framework::IsAlive(binding.button))
            continue;
        // Attaching and detaching each make their own callback from the same handler and target;
        // the instance that was added is not kept.
        CvCallback* callback = CvCallback::Make(binding.handler, this);
        if (bind)
            binding.button->add_GotClicked(callback);
        else
            binding.button->remove_GotClicked(callback);
    }
}

void DebugButtonClickScript::ShowMemory()
{
    if (!RevazErevav::Debug::get_isDebugBuild())
        return;
    // Both calls also log their reports, so they run even when there is no text to update.
    const int32_t textures = DebugWindowTextureLogger::ShowTotalTextureCount();
    const int32_t sounds = DebugWindowSoundLogger::ShowTotalSoundCount();
    if (Framework::IsAlive(m_textToUpdate))
        m_textToUpdate->set_text(Framework::Text("TextureMemory: " + Megabytes(textures) +
                                                 " MB. AudioMemory: " + Megabytes(sounds) + " MB."));
}

Tobbin* DebugButtonClickScript::FindTobbin()
{
    // A stored hero that is no longer alive is searched for again. With none in the scene the
    // result is null, and the level buttons do nothing.
    if (!Framework::IsAlive(m_tobbin))
        m_tobbin = FindObjectOfType<Tobbin>();
    return Framework::IsAlive(m_tobbin) ? m_tobbin : nullptr;
}

void DebugButtonClickScript::LevelDownTobbin()
{
    if (Tobbin* tobbin = FindTobbin())
    {
        tobbin->get_stats()->LevelDown();
        ShowLevel();
    }
}

void DebugButtonClickScript::LevelUpTobbin()
{
    if (Tobbin* tobbin = FindTobbin())
    {
        tobbin->get_stats()->LevelUp();
        ShowLevel();
    }
}

void DebugButtonClickScript::ShowLevel()
{
    // Reads m_tobbin unchecked, so call this only after FindTobbin has returned a hero. Both
    // callers step the level first, so the text shows the new one.
    if (Framework::IsAlive(m_textToUpdate))
        m_textToUpdate->set_text(Framework::Text(
            "Tobbin is now level " + std::to_string(m_tobbin->get_stats()->get_level()) + "."));
}
}

SCRIPT_MEMBERS(Corvane::Speck::DebugButtonClickScript)
{
    SCRIPT_FIELD(m_cheatButton);
    SCRIPT_FIELD(m_levelDownButton);
    SCRIPT_FIELD(m_levelUpButton);
    SCRIPT_FIELD(m_textToUpdate);
    SCRIPT_FIELD(m_tobbin).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
}
