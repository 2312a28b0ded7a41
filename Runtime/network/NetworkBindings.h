// Internal calls of RevazErevav.Network: instantiation on every peer through the network
// manager in slot 13. Registered with the network classes, not by the player's list.
#pragma once

void RegisterNetworkBindings();
