// A platform adapter that resizes a widget on the console: empty here, so the scenes find its
// class.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class ResizeWidgetIfWiiU : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ResizeWidgetIfWiiU, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ResizeWidgetIfWiiU")
public:
    RevazErevav::Vector2 m_newSize;
};
}
