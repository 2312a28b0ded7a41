#include "Game/Demo/BossFightLog.h"

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Demo/EnemyBusLog.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"

void BossFightLog::OnEnable()
{
    DemoEnemyBusLog::Listen(true);
}

void BossFightLog::OnDisable()
{
    DemoEnemyBusLog::Listen(false);
}

void BossFightLog::Update()
{
    Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance();
    Corvane::Speck::HealthController* health = hero != nullptr ? hero->get_healthController() : nullptr;
    if (!Framework::IsAlive(health))
        return;
    const float now = health->get_currentHealth();
    if (m_heroHealth >= 0.0f && now != m_heroHealth)
        RevazErevav::Debug::Log(Framework::Text("Tobbin health " + ScriptRuntime::FormatFloat(m_heroHealth, "") + " -> " +
                                                ScriptRuntime::FormatFloat(now, "")));
    m_heroHealth = now;
}

SCRIPT_MEMBERS(BossFightLog)
{
    SCRIPT_FIELD(m_heroHealth).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}
