#include "Game/Framework/CvColorBlend.h"

SCRIPT_MEMBERS(CvColorBlend) {}
