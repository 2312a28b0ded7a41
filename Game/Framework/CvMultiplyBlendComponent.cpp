#include "Game/Framework/CvMultiplyBlendComponent.h"

SCRIPT_MEMBERS(CvMultiplyBlendComponent) {}
