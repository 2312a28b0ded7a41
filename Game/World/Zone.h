// A zone of a level: its sections and the default music.
#pragma once

#include "Game/World/RoomMetaDataTypes.h"
#include "Game/World/Section.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class Zone : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Zone, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Zone")
public:
    // The active sections below the zone, looked up once.
    ScriptArrayOf<Section*>* get_childSections();
    // Every child section's room records, in section and entry order, joined once.
    System::Collections::Generic::List<RoomMetaData*>* get_roomData();
    // Instantiates each section resource at its position under the zone.
    void Load();

    RevazErevav::AudioClip* m_defaultZoneMusic = nullptr;
    System::Collections::Generic::List<SectionMetaData*>* m_sectionData = nullptr;
    System::Collections::Generic::List<RoomMetaData*>* m_roomData = nullptr;
    ScriptArrayOf<Section*>* m_childSections = nullptr;
};
}
