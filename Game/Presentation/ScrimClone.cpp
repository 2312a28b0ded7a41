/*
 * Mirrors one scrim's alpha onto another by polling. The source found by name is cached until it
 * is destroyed, and then looked up again.
 */
#include "Game/Presentation/ScrimClone.h"

#include <string>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
void ScrimClone::Awake()
{
    m_attachedScrim = get_gameObject()->GetComponent<Scrim>();
    // Copies at once, so the alpha need not wait for the first regular update.
    Update();
}

void ScrimClone::Update()
{
    if (!Framework::IsAlive(m_scrimToClone))
    {
        // Cleared because the loop below runs only while this is null, and a destroyed scrim can
        // leave a non-null pointer. The first live match wins.
        m_scrimToClone = nullptr;
        // A null name is searched for as an empty one.
        const std::string wanted = m_scrimObjectName == nullptr ? std::string() : Framework::Utf8(m_scrimObjectName);
        ScriptArrayOf<Scrim*>* scrims = RevazErevav::Object::FindObjectsOfType<Scrim>();
        for (int32_t i = 0; scrims != nullptr && i < scrims->GetLength() && m_scrimToClone == nullptr; ++i)
            if (Scrim* scrim = (*scrims)[i];
                Framework::IsAlive(scrim) && Framework::Utf8(scrim->get_gameObject()->get_name()) == wanted)
                m_scrimToClone = scrim;
    }
    if (m_scrimToClone != nullptr && Framework::IsAlive(m_attachedScrim))
        m_attachedScrim->SetAlphaNow(m_scrimToClone->get_currentAlpha());
}
}

SCRIPT_MEMBERS(Corvane::Speck::ScrimClone)
{
    SCRIPT_FIELD(m_scrimObjectName);
    SCRIPT_FIELD(m_scrimToClone).NotSerialized();
    SCRIPT_FIELD(m_attachedScrim).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
