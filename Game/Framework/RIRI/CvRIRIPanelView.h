// A panel view whose panel is the toolkit panel component on its object.
#pragma once

#include "Game/Framework/PanelViewBase.h"

class CvRIRIPanelView : public PanelViewBase
{
    SCRIPT_CLASS(CvRIRIPanelView, PanelViewBase, kGameAssemblyName, "", "CvRIRIPanelView")
public:
    void Start() {}
    void Update() {}
};
