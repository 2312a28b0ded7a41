/*
 * Drives the particle systems of a scene through a fixed timetable of frames and logs what they
 * report. Systems are looked up by name each time they are needed, and a step whose object is
 * absent is mostly skipped. The fountain's steps come last in Update because a missing fountain
 * ends the method there.
 */
#include "Assets/Demos/Particles/Scripts/ParticleLog.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/Rendering.h"

namespace
{
namespace SE = RevazErevav;

void Log(ParticleLog* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}

const char* Shown(bool value)
{
    return value ? "True" : "False";
}

// Gives null when no object has the name, which callers test before use.
SE::ParticleSystem* SystemNamed(const char* name)
{
    SE::GameObject* holder = SE::GameObject::Find(ScriptRuntime::StringNewUTF8(name));
    return SE::Object::op_Implicit(holder) ? holder->get_transform()->get_particleSystem() : nullptr;
}

// Fountain's state: "Fountain particles <count> playing <True|False>".
void LogFountain(ParticleLog* self, SE::ParticleSystem* fountain)
{
    Log(self, "Fountain particles " + std::to_string(fountain->get_particleCount()) + " playing " +
                  Shown(fountain->get_isPlaying()));
}

// The particles read back that lie at z 0 within the unit disc.
int32_t OnUnitDisc(SE::ParticleSystem* system)
{
    auto* particles = ScriptNewArray<SE::ParticleSystem::Particle>(system->get_particleCount());
    // The array is sized from the count beforehand, but the loop trusts the number GetParticles
    // returns, so unfilled entries are not counted.
    const int32_t count = system->GetParticles(particles);
    int32_t onDisc = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const SE::Vector3 p = (*particles)[i].get_position();
        // The small margin admits points on the rim that rounding pushes just past 1. A particle
        // at (0.6, 0.8, 0) counts, as 0.36 + 0.64 is 1, while (0.8, 0.8, 0) gives 1.28 and does
        // not. z must be exactly 0.
        if (p.z == 0.0f && p.x * p.x + p.y * p.y <= 1.0f + 1e-5f)
            ++onDisc;
    }
    return onDisc;
}

// Sets the label's text mesh to "Hi" and logs what it holds: "TextMesh Hi".
void SetAndLogLabel(ParticleLog* self)
{
    SE::GameObject* label = SE::GameObject::Find(ScriptRuntime::StringNewUTF8("Label"));
    SE::TextMesh* text = SE::Object::op_Implicit(label) ? label->GetComponent<SE::TextMesh>() : nullptr;
    if (text == nullptr)
        return;
    text->set_text(ScriptRuntime::StringNewUTF8("Hi"));
    // Reads the text back from the mesh instead of logging the literal, so the line shows what was
    // really stored.
    Log(self, "TextMesh " + ScriptRuntime::StringToUTF8(text->get_text()));
}
}  // namespace

void ParticleLog::Update()
{
    ++m_Frames;
    if (m_Frames == 1)
    {
        // Done in the first frame, ahead of the steps that log.
        if (SE::ParticleSystem* drift = SystemNamed("Drift"))
            drift->Simulate(1.0f);
        if (SE::ParticleSystem* looping = SystemNamed("Looping"))
            looping->Simulate(1e9f);
    }
    if (m_Frames == 10)
        SetAndLogLabel(this);
    if (m_Frames == 50)
        if (SE::ParticleSystem* shards = SystemNamed("Shards"))
            Log(this, "Shards particles " + std::to_string(shards->get_particleCount()));
    SE::ParticleSystem* fountain = SystemNamed("Fountain");
    // Frames 40 and 45 are tested below this return, so without the fountain the "Sparks" line is
    // not written either.
    if (fountain == nullptr)
        return;
    if (m_Frames == 40)
    {
        LogFountain(this, fountain);
        Log(this, "Fountain on disc " + std::to_string(OnUnitDisc(fountain)));
        SE::ParticleSystem* sparks = SystemNamed("Sparks");
        // A missing system and one with no particles both read "False".
        Log(this, std::string("Sparks alive ") + Shown(sparks != nullptr && sparks->get_particleCount() > 0));
    }
    else if (m_Frames == 45)
    {
        fountain->Stop();
        // Stop ends the emission and Clear removes the particles still alive, so the line logged
        // next shows the state after both.
        fountain->Clear();
        LogFountain(this, fountain);
    }
}

SCRIPT_MEMBERS(ParticleLog)
{
    SCRIPT_FIELD(m_Frames).Private();
    SCRIPT_METHOD(Update);
}
