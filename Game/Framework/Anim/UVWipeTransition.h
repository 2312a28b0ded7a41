// Shows the renderer with its texture sliding from one offset to the other, then hides it.
#pragma once

#include "Game/Framework/Anim/TimedTransitionBase.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Anim
{
// Adds only the visible effect to the timed base: the progress value becomes a texture offset, and
// the start and completion hooks show and hide the renderer.
class UVWipeTransition : public TimedTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UVWipeTransition, TimedTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "UVWipeTransition")
public:
    // Slides by one full texture width along x, from (1, 0) to (0, 0).
    explicit UVWipeTransition(RevazErevav::Renderer* r)
        : m_wipeRenderer(r), fromOffset(1.0f, 0.0f), toOffset(0.0f, 0.0f)
    {
    }
    // Keeps only x and y of the vectors, so (1, 0, 5) is stored as (1, 0).
    UVWipeTransition(RevazErevav::Renderer* r, RevazErevav::Vector3 from, RevazErevav::Vector3 to)
        : m_wipeRenderer(r), fromOffset(from.x, from.y), toOffset(to.x, to.y)
    {
    }
    // Leaves the renderer null; it must be filled in before the transition starts.
    UVWipeTransition() = default;

    RevazErevav::Renderer* get_wipeRenderer() const { return m_wipeRenderer; }
    RevazErevav::Vector2 get_fromOffset() const { return fromOffset; }
    void set_fromOffset(RevazErevav::Vector2 value) { fromOffset = value; }
    RevazErevav::Vector2 get_toOffset() const { return toOffset; }
    void set_toOffset(RevazErevav::Vector2 value) { toOffset = value; }
    // Needs both the renderer and its material; 0 shows fromOffset and 1 shows toOffset.
    void set_displayPctComplete(float value) override;

    RevazErevav::Renderer* m_wipeRenderer = nullptr;
    RevazErevav::Vector2 fromOffset{};
    RevazErevav::Vector2 toOffset{};

protected:
    void DoStartTransition(float time) override;
    void DoComplete() override;
};
}
