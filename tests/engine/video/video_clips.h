#pragma once
// Short test clips made with the ffmpeg command-line tool: a picture from a lavfi source
// (a colour, boxes) with a tone, H.264 and AAC in MP4.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace video_test {

// `picture` is a lavfi video source such as "color=c=red:s=160x90:r=25".
inline void makeClip(const std::filesystem::path& file, double seconds,
                     const std::string& picture = "color=c=red:s=160x90:r=25") {
    const std::string d = std::to_string(seconds);
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i '" + picture + "' -f lavfi -i 'sine=f=440' -t " + d +
        " -c:v libx264 -pix_fmt yuv420p -c:a aac -movflags +faststart '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
}

}  // namespace video_test
