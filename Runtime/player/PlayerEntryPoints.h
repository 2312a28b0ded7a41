// Entry points of the player that hand the host's news to scripts: the display list.
#pragma once

#include <vector>

namespace PlayerEntryPoints
{
// The host's connected screens (native handles, the main one first): raises the displays event
// (heard by scripts at the next frame's dispatch), then rebuilds the scripts' display list.
// Without scripts only the event is raised.
void UpdateDisplayList(const std::vector<void*>& screens);
}
