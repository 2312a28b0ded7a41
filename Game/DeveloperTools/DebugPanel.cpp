/*
 * Runs three separate debugging aids. The button panel binds its clicks in Start, for debug builds
 * only, and routes them through free functions back to the script, which reports memory or steps
 * the hero's level. The terrain display keeps a short list of names, trims it on each addition and
 * rebuilds its text from it. The camera component does its work once in Start and then removes
 * itself.
 */
#include "Game/DeveloperTools/DebugPanel.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/DeveloperTools/DebugWindowLoggers.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// These three handlers share one shape: the callback's target is the script given to
// CvCallback::Make in BindButtons, and the two object arguments are ignored.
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

// Divides by 1,000,000, not 1,048,576, so 2,250,000 bytes reads 2.250.
std::string Megabytes(int32_t bytes)
{
    return ScriptRuntime::FormatFloat(static_cast<float>(bytes) / 1000000.0f, "F3");
}
}

void DebugButtonClickScript::Start()
{
    const bool debugBuild = RevazErevav::Debug::get_isDebugBuild();
    // Outside debug builds this switches off the whole game object, not just the script, and no
    // handler is attached.
    get_gameObject()->SetActive(debugBuild);
    if (debugBuild)
        BindButtons(true);
}

void DebugButtonClickScript::OnDestroy()
{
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
        // A button that is unset or already destroyed is skipped, so a panel may lack some of them
        // and teardown may come in either order.
        if (!Framework::IsAlive(binding.button))
            continue;
        CvCallback* callback = CvCallback::Make(binding.handler, this);
        if (bind)
            binding.button->add_GotClicked(callback);
        else
            binding.button->remove_GotClicked(callback);
    }
}

void DebugButtonClickScript::ShowMemory()
{
    // Checked again here because the method is public and can be called without going through a
    // bound button.
    if (!RevazErevav::Debug::get_isDebugBuild())
        return;
    const int32_t textures = DebugWindowTextureLogger::ShowTotalTextureCount();
    const int32_t sounds = DebugWindowSoundLogger::ShowTotalSoundCount();
    if (Framework::IsAlive(m_textToUpdate))
        m_textToUpdate->set_text(Framework::Text("TextureMemory: " + Megabytes(textures) +
                                                 " MB. AudioMemory: " + Megabytes(sounds) + " MB."));
}

Tobbin* DebugButtonClickScript::FindTobbin()
{
    // The scene search runs only when no living hero is stored, so repeated clicks reuse the first
    // result.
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
    // Depends on FindTobbin having just stored a living hero in m_tobbin; the level is read after
    // the step.
    if (Framework::IsAlive(m_textToUpdate))
        m_textToUpdate->set_text(Framework::Text(
            "Tobbin is now level " + std::to_string(m_tobbin->get_stats()->get_level()) + "."));
}

void DisableCameraMouseEvents::Start()
{
    // An event mask of 0 selects no layers, so the camera sends mouse events to no object. Without
    // a camera on the object nothing is changed.
    if (auto* camera = GetComponent<RevazErevav::Camera>())
        camera->set_eventMask(0);
    // Removes only this component; the camera and its new mask stay.
    Destroy(this);
}
}

// Starts the list with three entries so that indexes 0 to 2, which AddString reads, exist before
// three names have arrived.
void TerrainDebugDisplay::CreateNames()
{
    m_terrainNames = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
    for (int i = 0; i < 3; ++i)
        m_terrainNames->Add(Framework::Text(""));
}

void TerrainDebugDisplay::Start()
{
    // A list already made by an earlier AddString call is kept, with its names.
    if (m_terrainNames == nullptr)
        CreateNames();
}

void TerrainDebugDisplay::AddString(ScriptString* name)
{
    if (name == nullptr || name->GetLength() == 0)
        return;
    if (m_terrainNames == nullptr)
        CreateNames();
    m_terrainNames->Add(name);
    // The list normally grows from three to four here, so one entry is dropped; a list of five
    // would drop two.
    const int32_t dropped = m_terrainNames->Count() >= 4 ? m_terrainNames->Count() - 3 : 0;
    if (dropped > 0)
    {
        // The survivors are copied out before Clear empties the list, then added back in the same
        // order, oldest first.
        ScriptVector<ScriptString*> kept;
        for (int32_t i = dropped; i < m_terrainNames->Count(); ++i)
            kept.push_back((*m_terrainNames)[i]);
        m_terrainNames->Clear();
        for (ScriptString* entry : kept)
            m_terrainNames->Add(entry);
    }
    // Index 2 holds the newest name. After A, B, C and D the list is B, C, D and the text reads D,
    // C, B.
    m_debugText->set_text(Framework::Text(Framework::Utf8((*m_terrainNames)[2]) + "\n" +
                                          Framework::Utf8((*m_terrainNames)[1]) + "\n" +
                                          Framework::Utf8((*m_terrainNames)[0])));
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

SCRIPT_MEMBERS(TerrainDebugDisplay)
{
    SCRIPT_FIELD(m_debugText);
    SCRIPT_FIELD(m_terrainNames);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(AddString);
}

SCRIPT_MEMBERS(Corvane::Speck::DisableCameraMouseEvents)
{
    SCRIPT_METHOD(Start);
}
