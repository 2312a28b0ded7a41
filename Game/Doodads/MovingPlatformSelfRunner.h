// Reports the platform's movement from one late fixed phase to the next, animation between fixed
// steps included (platforms moved by bone animation). Enabling it takes the current position, so
// the first report is the movement since then, never the platform's whole position.
#pragma once

#include "Game/Doodads/MovingPlatform.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class FixedUpdateService;

class MovingPlatformSelfRunner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MovingPlatformSelfRunner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MovingPlatformSelfRunner")
public:
    // Without the service locator or a platform on its object, it removes itself.
    void Awake();
    void OnEnable();
    void OnDisable();
    void RecordPosition() {}
    void MovePlatform();

    RevazErevav::Vector2 m_frameStartPosition{};
    MovingPlatform* m_platformToRun = nullptr;
    FixedUpdateService* m_fixedUpdateService = nullptr;

private:
    RevazErevav::Vector2 CurrentPosition();
};
}
