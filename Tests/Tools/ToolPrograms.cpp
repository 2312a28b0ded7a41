/*
 * Returns the paths of the built programs from macros that must be defined when this file is
 * compiled; a missing one stops the compilation here.
 */
#include "Tests/Tools/ToolPrograms.h"

std::string SerializedWriteTool()
{
    return SERIALIZED_WRITE_TOOL;
}

std::string SerializedDumpTool()
{
    return SERIALIZED_DUMP_TOOL;
}

std::string DemoDataBuilderTool()
{
    return DEMO_DATA_BUILDER_TOOL;
}

std::string WebArchiveWriteTool()
{
    return WEB_ARCHIVE_WRITE_TOOL;
}

std::string ImageCompareTool()
{
    return IMAGE_COMPARE_TOOL;
}

std::string BoneCharacterBuilderTool()
{
    return BONE_CHARACTER_BUILDER_TOOL;
}

std::string BrambletonProgram()
{
    return BRAMBLETON_PROGRAM;
}
