// The shared start of the data-building tools that read one JSON description: the usage check,
// engine messages to the error stream, and the description read and parsed.
#pragma once

#include "Tools/SerializedWriter/SerializedDescription.h"

namespace SerializedTools
{
// Checks "PROGRAM DESCRIPTION.json OUTPUT" and reads the description. On failure prints why
// and returns the exit status (2 for usage, 1 otherwise); on success returns 0.
int ReadToolDescription(int argc, char** argv, Json& description);
}
