// Gives the sprite on its object the mobile size (each side rounded, halves away from zero).
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class ResizeWidgetIfMobile : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ResizeWidgetIfMobile, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ResizeWidgetIfMobile")
public:
    void Start();

    RevazErevav::Vector2 m_newSize;
};
}
