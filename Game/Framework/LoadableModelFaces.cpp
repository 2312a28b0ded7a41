/*
 * Registers the two loadable model contracts with the script runtime and turns error types into
 * text for messages.
 */
#include "Game/Framework/LoadableModelFaces.h"

#include "Game/Framework/Model.h"

namespace Framework
{
std::string ErrorTypeName(ErrorType type)
{
    switch (type)
    {
    case ErrorType::NONE: return "NONE";
    case ErrorType::NETWORK: return "NETWORK";
    case ErrorType::INVALID_RESPONSE: return "INVALID_RESPONSE";
    case ErrorType::RESPONSE_ERROR_MESSAGE: return "RESPONSE_ERROR_MESSAGE";
    case ErrorType::TIMEOUT: return "TIMEOUT";
    case ErrorType::FAIL: return "FAIL";
    }
    // The switch has no default: a value outside the enumerators, such as 9, falls through to here
    // and becomes "9".
    return std::to_string(static_cast<int32_t>(type));
}
}

SCRIPT_MEMBERS(LoadableModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(CoLoadableModel)
{
}
