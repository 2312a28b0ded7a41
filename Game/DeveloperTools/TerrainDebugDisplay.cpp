/*
 * Keeps a short rolling list of names and rewrites the text element whenever one is added. The
 * list is ordered oldest first and is created by whichever of Start and AddString needs it first,
 * so names may arrive before Start.
 */
#include "Game/DeveloperTools/TerrainDebugDisplay.h"

#include <string>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"

void TerrainDebugDisplay::CreateNames()
{
    m_terrainNames = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
    for (int i = 0; i < 3; ++i)
        m_terrainNames->Add(Framework::Text(""));
}

void TerrainDebugDisplay::Start()
{
    // A list that is already there, with its names, is kept.
    if (m_terrainNames == nullptr)
        CreateNames();
}

void TerrainDebugDisplay::AddString(ScriptString* name)
{
    // A null or empty name must not push a real one out of the list.
    if (name == nullptr || name->GetLength() == 0)
        return;
    if (m_terrainNames == nullptr)
        CreateNames();
    m_terrainNames->Add(name);
    // Four entries drop one and keep indices 1 to 3; six drop three and keep 3 to 5.
    const int32_t dropped = m_terrainNames->Count() >= 4 ? m_terrainNames->Count() - 3 : 0;
    if (dropped > 0)
    {
        // The survivors are copied out first because Clear empties the list they come from.
        ScriptVector<ScriptString*> kept;
        for (int32_t i = dropped; i < m_terrainNames->Count(); ++i)
            kept.push_back((*m_terrainNames)[i]);
        m_terrainNames->Clear();
        for (ScriptString* entry : kept)
            m_terrainNames->Add(entry);
    }
    // A list from the scene data may hold fewer than three names: the missing ones show as empty
    // lines. Without a text element there is nothing to show.
    if (!Framework::IsAlive(m_debugText))
        return;
    auto entry = [this](int32_t index) {
        return index < m_terrainNames->Count() ? Framework::Utf8((*m_terrainNames)[index]) : std::string();
    };
    // The newest name has the highest index, so adding A, B and C shows C, B, A.
    m_debugText->set_text(Framework::Text(entry(2) + "\n" + entry(1) + "\n" + entry(0)));
}

SCRIPT_MEMBERS(TerrainDebugDisplay)
{
    SCRIPT_FIELD(m_debugText);
    SCRIPT_FIELD(m_terrainNames);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(AddString);
}
