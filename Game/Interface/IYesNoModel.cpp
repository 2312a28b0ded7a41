/*
 * Registers the yes/no contract over Model: two abstract text getters and SetResponse, which takes
 * the answer.
 */
#include "Game/Interface/IYesNoModel.h"

#include "Game/Framework/Model.h"

SCRIPT_MEMBERS(Corvane::Speck::IYesNoModel)
{
    builder.Interface<Model>();
    builder.AbstractMethod<ScriptString*()>("get_headerText");
    builder.AbstractMethod<ScriptString*()>("get_messageText");
    builder.AbstractMethod<void(bool)>("SetResponse");
}
