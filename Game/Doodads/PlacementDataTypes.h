// The placement-data records, kept so levels that store them still load; nothing reads them.
//
// Holds PlacementDataBase and BombeePlacementData.
#pragma once

#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
// Stored with a placement; no fields of its own.
class PlacementDataBase : public ScriptObject
{
    SCRIPT_CLASS(PlacementDataBase, ScriptObject, kGameAssemblyName, "Corvane.Speck", "PlacementDataBase")
};

class BombeePlacementData : public PlacementDataBase
{
    SCRIPT_CLASS(BombeePlacementData, PlacementDataBase, kGameAssemblyName, "Corvane.Speck", "BombeePlacementData")
public:
    ScriptString* testString = nullptr;
    RevazErevav::Vector2 pingPongOffset;
};
}
