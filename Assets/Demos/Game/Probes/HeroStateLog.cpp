/*
 * Follows the hero's movement machine and measures its jumps. Start prepares the stats and level
 * objects, initialises the hero and keeps its movement controller; Update compares the active
 * state with the last one logged and tracks the height between the start of a jump and its top. If
 * Start finds no usable hero, m_movement stays null and Update does nothing.
 */
#include "Assets/Demos/Game/Probes/HeroStateLog.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Transform.h"

void HeroStateLog::Start()
{
    Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance();
    if (hero == nullptr || hero->get_tobbinMovementController() == nullptr)
    {
        RevazErevav::Debug::LogError(Framework::Text("HeroStateLog: the room has no hero with a movement controller"));
        return;
    }
    if (m_levels != nullptr)
    {
        Corvane::Speck::TobbinStats* stats = hero->get_stats();
        // The room's table goes in and the held level data is cleared before Init below, so the
        // hero is not initialised with data from another table. Without a room table both are left
        // alone.
        stats->m_tobbinLevelsJson = m_levels;
        stats->m_levelData = nullptr;
    }
    // The level objects are initialised before the hero, so they are ready when its machine
    // starts. Null entries are skipped.
    for (int32_t i = 0; m_doodads != nullptr && i < m_doodads->GetLength(); ++i)
        if (Corvane::Speck::Doodad* doodad = (*m_doodads)[i])
            static_cast<Corvane::Speck::IDoodad*>(doodad)->OnInit(nullptr);
    hero->Init();
    m_movement = FrameworkViewAs<Corvane::Speck::TobbinMovementController>(hero->get_tobbinMovementController());
    m_lastY = hero->get_transform()->get_position().y;
}

void HeroStateLog::Update()
{
    if (m_movement == nullptr || !Framework::IsAlive(m_movement))
        return;
    const float y = Corvane::Speck::Tobbin::get_instance()->get_transform()->get_position().y;
    // This runs before the state check below, so the frame that enters JumpUp only sets the jump
    // up, and its velocity is first tested on the next frame.
    if (m_rising)
    {
        // The height is taken before the velocity is tested, so the frame that ends the rise still
        // counts towards the top.
        m_highestY = y > m_highestY ? y : m_highestY;
        // The rise is over once the upward speed is nearly zero or the hero falls; the small
        // margin avoids waiting for an exact 0.
        if (m_movement->get_baseVelocity().y <= 0.01f)
        {
            m_rising = false;
            RevazErevav::Debug::Log(Framework::Text("Tobbin rose " + ScriptRuntime::FormatFloat(m_highestY - m_jumpStartY, "")));
        }
    }
    ScriptString* state = m_movement->get_movementFsm()->get_ActiveStateName();
    // Compared as text, so a different string object with the same name is not a new state.
    if (Framework::Utf8(state) != Framework::Utf8(m_loggedState))
    {
        m_loggedState = state;
        RevazErevav::Debug::Log(Framework::Text("Tobbin state " + Framework::Utf8(state)));
        if (Framework::Utf8(state) == "JumpUp")
        {
            m_rising = true;
            // The hero may already have moved when the new state is seen, so the jump is measured
            // from the previous frame's height. With 1.0 on that frame, 1.3 on this one and a top
            // of 3.5, the log gives 2.5, not 2.2.
            m_jumpStartY = m_lastY;
            m_highestY = y;
        }
    }
    // Stored last, because the jump start above needs the previous frame's value.
    m_lastY = y;
}

SCRIPT_MEMBERS(HeroStateLog)
{
    SCRIPT_FIELD(m_levels);
    SCRIPT_FIELD(m_doodads);
    SCRIPT_FIELD(m_movement).Private().NotSerialized();
    SCRIPT_FIELD(m_loggedState).Private().NotSerialized();
    SCRIPT_FIELD(m_rising).Private().NotSerialized();
    SCRIPT_FIELD(m_jumpStartY).Private().NotSerialized();
    SCRIPT_FIELD(m_highestY).Private().NotSerialized();
    SCRIPT_FIELD(m_lastY).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
