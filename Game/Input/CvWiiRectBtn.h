// The component of a rectangular button hit-tested against the pointer: creates its button and
// updates it once a frame.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Input/BaseWiiBtn.h"
#include "Game/Input/CvBaseWiiBtn.h"
#include "Game/Input/WiiRectBtn.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class CvWiiRectBtn : public CvBaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvWiiRectBtn, CvBaseWiiBtn, kGameAssemblyName, "Corvane.Speck", "CvWiiRectBtn")
public:
    CvWiiRectBtn() = default;
    void Awake();
    void Update();
    BaseWiiBtn* get_baseWiiBtn() override { return m_wiiButton; }

    RevazErevav::Vector2 m_size{1.0f, 1.0f};
    RevazErevav::Vector2 m_offset;
    WiiRectBtn* m_wiiButton = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
};
}
