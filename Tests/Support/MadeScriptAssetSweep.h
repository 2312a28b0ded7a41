// Adding a script component by type makes its class a script asset, which outlives the test's
// game objects: every test takes away the script assets made while it ran, so it leaves the
// scripting manager as it found it and leaks no engine object.
#pragma once

#include <gtest/gtest.h>

testing::TestEventListener* NewMadeScriptAssetSweep();
