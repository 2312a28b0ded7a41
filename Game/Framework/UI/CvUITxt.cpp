/*
 * Registers the text component as abstract, with the shared set of text contracts.
 */
#include "Game/Framework/UI/CvUITxt.h"

#include "Game/Framework/UI/ControlFaces.h"

SCRIPT_MEMBERS(CvUITxt)
{
    builder.Abstract();
    Corvane::UI::DeclareTextContracts(builder);
}
