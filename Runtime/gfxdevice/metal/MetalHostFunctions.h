// What the Metal device asks of the host, straight through the host's callbacks
// (DarevHostCallbacks): the framework bundle, the Metal device, the main display's command
// queue, the rendering size, the frame start and the present. Without a host each answers null
// or does nothing.
#pragma once

class MTLBundle;
class MTLCommandQueue;
class MTLDevice;

MTLBundle* HostMetalBundle();
MTLDevice* HostMetalDevice();
MTLCommandQueue* HostCommandQueue();
// The requested rendering size, with the main display's rendering set up; false without a host.
bool HostInitRendering(int& width, int& height);
// Asks the host to take each display's next drawable and make the main one the back buffer.
void HostStartFrameRendering();
// Hands the frame to the host, which schedules its drawables' presentation.
void PresentThroughHostMetal();
// Whether the system is 8.1 or later (stencil faces are then never exchanged for a flipped projection).
bool HostIsOS81OrNewer();
