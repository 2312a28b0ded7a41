// A section of a level: the records of its rooms.
#pragma once

#include "Game/World/RoomMetaDataTypes.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class Section : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Section, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Section")
public:
    // Returns the section's own list and not a copy, so a change by the caller changes the
    // section. It is null until something sets the field.
    System::Collections::Generic::List<RoomMetaData*>* get_roomData() const { return m_roomData; }

    System::Collections::Generic::List<RoomMetaData*>* m_roomData = nullptr;
};
}
