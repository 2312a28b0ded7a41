// The game bundle's readable sources as the data tests read them: the folder they lie in and a
// JSON reader that marks a file that does not parse as a test failure.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "Tests/Support/TestPaths.h"

inline std::filesystem::path GameBundleSourceFolder()
{
    return ProjectSourceDirectory() / "Assets/Demos/Game";
}

inline nlohmann::json ReadGameBundleJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << path << " does not parse";
    return value.is_discarded() ? nlohmann::json::object() : value;
}
