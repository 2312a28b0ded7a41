/*
 * Builds a table of toolkit functions that work on StandInSlider components and installs it for
 * the lifetime of a ScopedToolkitStandIn. Lookups turn a kind into a script class and search the
 * object or its children for it. The value functions then work on the component found. The
 * installed pointer refers to a constant of this file, so it stays valid until the destructor
 * clears it.
 */
#include "Tests/Game/Framework/ToolkitStandIn.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/CvUtils.h"

namespace FrameworkTests
{
namespace
{
using Corvane::RIRI::ToolkitKind;
using RevazErevav::Component;

// Sliders are the one kind answered here. Any other kind gives null, which the two lookups turn
// into "not found".
const ScriptClass* ClassOf(ToolkitKind kind)
{
    switch (kind)
    {
    case ToolkitKind::Slider: return ScriptClassOf<StandInSlider>();
    default: return nullptr;
    }
}

// Views the component as T and passes the result through Required before dereferencing it.
template <class T>
T& As(Component* component)
{
    return *Framework::Required(ScriptViewAs<T>(component));
}

// With fewer than two steps the raw value is returned, which also avoids dividing by zero. With 5
// steps, 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
float SliderValue(Component* bar)
{
    StandInSlider& slider = As<StandInSlider>(bar);
    if (slider.numberOfSteps < 2)
        return slider.value;
    const float steps = static_cast<float>(slider.numberOfSteps - 1);
    return std::round(slider.value * steps) / steps;
}

const Corvane::RIRI::ToolkitFunctions kStandIn = [] {
    Corvane::RIRI::ToolkitFunctions table;
    table.find = [](RevazErevav::GameObject* object, ToolkitKind kind) -> Component* {
        const ScriptClass* klass = ClassOf(kind);
        return klass != nullptr ? CvUtils::GetComponent(object, klass) : nullptr;
    };
    table.findInChildren = [](RevazErevav::Transform* transform, ToolkitKind kind) -> Component* {
        const ScriptClass* klass = ClassOf(kind);
        return klass != nullptr ? CvUtils::GetComponentInChildren(transform, klass) : nullptr;
    };
    table.progressValue = &SliderValue;
    // Stores the clamped but unsnapped value; snapping happens on reading, so a later change of
    // the step count applies to it too.
    table.setProgressValue = [](Component* bar, float value) {
        As<StandInSlider>(bar).value = std::clamp(value, 0.0f, 1.0f);
    };
    table.setNumberOfSteps = [](Component* bar, int32_t steps) { As<StandInSlider>(bar).numberOfSteps = steps; };
    table.progressForeground = [](Component* bar) -> Component* { return As<StandInSlider>(bar).foreground; };
    return table;
}();
}

ScopedToolkitStandIn::ScopedToolkitStandIn()
{
    Corvane::RIRI::SetToolkitFunctions(&kStandIn);
}

ScopedToolkitStandIn::~ScopedToolkitStandIn()
{
    Corvane::RIRI::SetToolkitFunctions(nullptr);
}
}

SCRIPT_MEMBERS(FrameworkTests::StandInSlider) {}
