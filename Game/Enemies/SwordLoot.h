// Rises by `floatHeight` over `floatTime` on the exponential ease, then goes.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
// Moves its own object up from where Start found it: Update adds the frame time to m_elapsedTime,
// sets the eased height and destroys the object once floatTime is reached, so a floatTime of 0
// destroys it on the first Update.
class SwordLoot : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwordLoot, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SwordLoot")
public:
    void Start();
    void Update();

    ScriptString* flavorString = nullptr;
    float floatHeight = 0.0f;
    float floatTime = 0.0f;

private:
    RevazErevav::Vector3 m_startPosition;
    float m_elapsedTime = 0.0f;
};
}
