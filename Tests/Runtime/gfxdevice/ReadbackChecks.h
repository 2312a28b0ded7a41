// Checks a device's image readback against a 4x4 image with guard bytes behind it: rectangles
// reaching past the image are cut to it, and a destination outside it reads nothing. The device's
// back buffer must hold red.
#pragma once

class GfxDevice;

void ExpectReadbacksWriteOnlyInsideTheImage(GfxDevice& device);
