// The component of a round button hit-tested against the pointer: creates its button and updates it
// once a frame.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Input/BaseWiiBtn.h"
#include "Game/Input/CvBaseWiiBtn.h"
#include "Game/Input/WiiBtn.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class CvWiiBtn : public CvBaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvWiiBtn, CvBaseWiiBtn, kGameAssemblyName, "Corvane.Speck", "CvWiiBtn")
public:
    CvWiiBtn() = default;
    void Update();
    BaseWiiBtn* get_baseWiiBtn() override { return m_wiiButton; }

    float m_radius = 1.0f;
    RevazErevav::Vector2 m_offset;
    WiiBtn* m_wiiButton = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
};
}
