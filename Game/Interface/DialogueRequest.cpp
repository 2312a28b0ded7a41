/*
 * Registers the request's two fields with the script object model.
 */
#include "Game/Interface/DialogueRequest.h"

using Corvane::Speck::DialogueRequest;

SCRIPT_MEMBERS(Corvane::Speck::DialogueRequest)
{
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(onFinished);
}
