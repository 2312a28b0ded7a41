/*
 * Brings a zone's section prefabs into the scene and gathers, on request, the sections below the
 * zone and their room records. Load walks the section list and parents each copy to the zone. The
 * two getters fill their caches on the first call, the room list by way of the section array, and
 * nothing here refreshes them. Load therefore has to run before the first of those calls for its
 * sections to be counted.
 */
#include "Game/World/Zone.h"

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Kits/Sk2d/Sk2dKit.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Resources.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

// Searches from the front again after each cut until no mark is left: "Cave(Clone)(Clone)" gives
// "Cave", and a name without the mark comes back unchanged.
std::string WithoutClone(const std::string& name)
{
    std::string result = name;
    const std::string clone = "(Clone)";
    for (std::size_t at = result.find(clone); at != std::string::npos; at = result.find(clone))
        result.erase(at, clone.size());
    return result;
}
}

ScriptArrayOf<Section*>* Zone::get_childSections()
{
    if (m_childSections == nullptr)
        m_childSections = get_gameObject()->GetComponentsInChildren<Section>();
    return m_childSections;
}

System::Collections::Generic::List<RoomMetaData*>* Zone::get_roomData()
{
    if (m_roomData != nullptr)
        return m_roomData;
    m_roomData = ScriptNew<System::Collections::Generic::List<RoomMetaData*>>();
    // A section whose record list is null is skipped. The joined list holds pointers to the
    // sections' own records, so a change made through it shows in the section too.
    for (Section* section : *get_childSections())
        if (System::Collections::Generic::List<RoomMetaData*>* records = section->get_roomData())
            for (int32_t i = 0; i < records->Count(); ++i)
                m_roomData->Add((*records)[i]);
    return m_roomData;
}

void Zone::Load()
{
    if (m_sectionData == nullptr)
        return;
    for (int32_t i = 0; i < m_sectionData->Count(); ++i)
    {
        SectionMetaData* entry = (*m_sectionData)[i];
        // An entry of none, or without a path, loads nothing and is told as a section that did not
        // load, so the sections after it still come.
        ScriptString* path = entry != nullptr ? entry->sectionPath : nullptr;
        auto* prefab = path != nullptr ? ScriptCastTo<RevazErevav::GameObject>(RevazErevav::Resources::Load(path))
                                       : nullptr;
        if (prefab == nullptr)
        {
            Framework::LogInfo(Framework::RealTimeInBraces() +
                               "Could not load " + Framework::Utf8(path));
            continue;
        }
        auto* copy = ScriptCastTo<RevazErevav::GameObject>(RevazErevav::Object::Instantiate(
            prefab, Vector3(entry->worldPosition.x, entry->worldPosition.y, 0.0f),
            RevazErevav::Quaternion::get_identity()));
        if (copy == nullptr)
        {
            Framework::LogWarning("Unable to find section prefab");
            continue;
        }
        copy->get_transform()->set_parent(get_transform());
        // The engine names a copy after its prefab with "(Clone)" added; cutting that gives the
        // section its prefab's name back.
        copy->set_name(Framework::Text(WithoutClone(Framework::Utf8(copy->get_name()))));
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::Zone)
{
    SCRIPT_FIELD(m_defaultZoneMusic);
    SCRIPT_FIELD(m_sectionData);
    SCRIPT_FIELD(m_roomData).Private().NotSerialized();
    SCRIPT_FIELD(m_childSections).Private().NotSerialized();
    SCRIPT_METHOD(get_childSections);
    SCRIPT_METHOD(get_roomData);
    SCRIPT_METHOD(Load);
}
