// format-scenes: lays out scene and template files (format_command.h).

#include <iostream>

#include "tools/scene-format/format_command.h"

int main(int argc, char** argv) {
    return scene_format::formatScenes({argv + 1, argv + argc}, std::cout, std::cerr);
}
