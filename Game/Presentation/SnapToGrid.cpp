/*
 * Snaps its transform to the grid on updates outside play mode.
 */
#include "Game/Presentation/SnapToGrid.h"

#include "Game/Math/VectorHelper.h"
#include "ScriptEngine/Application.h"

namespace Corvane::Speck
{
void SnapToGrid::Start()
{
    // Removes only this component; the object stays. Update tests play mode itself, so it does not
    // depend on this removal.
    if (RevazErevav::Application::get_isPlaying())
        Destroy(this);
}

void SnapToGrid::Update()
{
    if (!RevazErevav::Application::get_isPlaying())
        VectorHelper::SnapTransform(get_transform(), gridSize, RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::SnapToGrid)
{
    SCRIPT_FIELD(gridSize);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
