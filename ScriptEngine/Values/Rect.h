// Screen and texture rectangles.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace RevazErevav
{
struct Rect
{
    SCRIPT_STRUCT(Rect, kEngineAssemblyName, "RevazErevav", "Rect")
public:
    float m_XMin, m_YMin, m_Width, m_Height;
};
}
