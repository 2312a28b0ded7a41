// The treasure detector: it tells continuously whether an unopened chest is within 5 units.
#pragma once

#include "Game/World/DetectorItem.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace RevazErevav
{
class SphereCollider;
}

namespace Corvane::Speck
{
class TreasureDetector : public DetectorItem
{
    SCRIPT_CLASS(TreasureDetector, DetectorItem, kGameAssemblyName, "Corvane.Speck", "TreasureDetector")
public:
    void OnDetectorAttached() override;
    void Update();

    RevazErevav::SphereCollider* m_collider = nullptr;
};
}
