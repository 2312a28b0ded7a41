// What the framework asks of the interface toolkit's sliders, as one table the toolkit installs
// (widgets, labels, sprites, textures, panels, buttons, button colours, toggles, tweens and the
// interface sound are called directly). Toolkit objects are script components, held as component references; the
// table finds each kind on a game object. While an operation is not installed, each call logs
// "<operation> not available" once and answers a zero value.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::RIRI
{
// The toolkit's component classes the framework looks for.
enum class ToolkitKind : int32_t
{
    Slider        // UISlider (a UIProgressBar)
};

struct ToolkitFunctions
{
    // The first component of the kind on the object, or null.
    RevazErevav::Component* (*find)(RevazErevav::GameObject* gameObject, ToolkitKind kind) = nullptr;
    // The first component of the kind on the object's descendants, or null.
    RevazErevav::Component* (*findInChildren)(RevazErevav::Transform* transform, ToolkitKind kind) = nullptr;

    float (*progressValue)(RevazErevav::Component* bar) = nullptr;
    void (*setProgressValue)(RevazErevav::Component* bar, float value) = nullptr;
    void (*setNumberOfSteps)(RevazErevav::Component* bar, int32_t steps) = nullptr;
    // The bar's own foreground widget, or null.
    RevazErevav::Component* (*progressForeground)(RevazErevav::Component* bar) = nullptr;
};

// Installs the table (null takes every operation back).
void SetToolkitFunctions(const ToolkitFunctions* functions);

// The table's operations, each logging once and answering zero while not installed.
namespace Toolkit
{
RevazErevav::Component* Find(RevazErevav::GameObject* gameObject, ToolkitKind kind);
RevazErevav::Component* FindInChildren(RevazErevav::Transform* transform, ToolkitKind kind);
float ProgressValue(RevazErevav::Component* bar);
void SetProgressValue(RevazErevav::Component* bar, float value);
void SetNumberOfSteps(RevazErevav::Component* bar, int32_t steps);
RevazErevav::Component* ProgressForeground(RevazErevav::Component* bar);
}
}
