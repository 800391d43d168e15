// Compares a screenshot with its reference image, for the look test (see README.md here).
//
//   look_compare compare REFERENCE.png SHOT.png DIFF.png [--tolerance N] [--max-fraction F]
//                        [--mask X,Y,W,H]...
//   look_compare reference SHOT.png REFERENCE.png
//
// References are kept at a fraction of the screen's size: a shot is first reduced to the
// reference's size by averaging blocks of pixels, which also evens out the edges of text
// and shapes. A pixel differs when one of its channels is off by more than the tolerance;
// the images differ when more than the given fraction of the compared pixels does. Masked
// rectangles (reference pixels, from the top-left corner) are not compared. When the images
// differ, DIFF.png shows the reference faded, the differing pixels in red and the masks in
// blue. Exit status: 0 same, 1 different, 2 bad use or unreadable files.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// RGBA, four bytes a pixel, rows without padding.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr,
                 "look_compare: %s\n"
                 "usage: look_compare compare REFERENCE.png SHOT.png DIFF.png [--tolerance N] "
                 "[--max-fraction F] [--mask X,Y,W,H]...\n"
                 "       look_compare reference SHOT.png REFERENCE.png\n",
                 why.c_str());
    std::exit(2);
}

Image load(const std::string& file) {
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) usage("cannot read " + file + ": " + IMG_GetError());
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) usage("cannot convert " + file + ": " + SDL_GetError());
    Image image{rgba->w, rgba->h, {}};
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy_n(row, image.width * 4,
                    &image.rgba[static_cast<std::size_t>(y) * image.width * 4]);
    }
    return image;
}

void save(const Image& image, const std::string& file) {
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                       image.width, image.height, 32,
                                                       image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        usage("cannot write " + file + ": " + IMG_GetError());
}

// The shot reduced by a whole factor to `width` x `height`, each pixel the mean of its block.
Image reduce(const Image& shot, int width, int height, const std::string& file) {
    if (width <= 0 || height <= 0 || shot.width % width != 0 || shot.height % height != 0 ||
        shot.width / width != shot.height / height)
        usage(file + " is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
              ", not a whole multiple of " + std::to_string(width) + "x" + std::to_string(height));
    const int f = shot.width / width;
    Image out{width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < f; ++dy)
                    for (int dx = 0; dx < f; ++dx) sum += shot.at(x * f + dx, y * f + dy)[c];
                out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + f * f / 2) / (f * f));
            }
    return out;
}

Rect parseRect(const std::string& text) {
    Rect r;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4 || r.w <= 0 ||
        r.h <= 0)
        usage("a mask is X,Y,W,H with a positive size, not " + text);
    return r;
}

int compare(int argc, char** argv) {
    if (argc < 5) usage("compare needs REFERENCE.png SHOT.png DIFF.png");
    const std::string referenceFile = argv[2], shotFile = argv[3], diffFile = argv[4];
    int tolerance = 24;
    double maxFraction = 0.002;
    std::vector<Rect> masks;
    for (int i = 5; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) usage(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--tolerance")
            tolerance = std::atoi(value.c_str());
        else if (option == "--max-fraction")
            maxFraction = std::atof(value.c_str());
        else if (option == "--mask")
            masks.push_back(parseRect(value));
        else
            usage("unknown option " + option);
    }

    const Image reference = load(referenceFile);
    const Image shot = reduce(load(shotFile), reference.width, reference.height, shotFile);
    long compared = 0, differing = 0;
    int largest = 0;
    Image diff = reference;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            std::uint8_t* out = &diff.rgba[(static_cast<std::size_t>(y) * diff.width + x) * 4];
            const std::uint8_t* a = reference.at(x, y);
            const int grey = (a[0] + a[1] + a[2]) / 3;
            const std::uint8_t faded = static_cast<std::uint8_t>(160 + grey * 95 / 255);
            out[0] = out[1] = out[2] = faded;
            out[3] = 255;
            if (std::any_of(masks.begin(), masks.end(),
                            [&](const Rect& r) { return r.contains(x, y); })) {
                out[0] = out[1] = static_cast<std::uint8_t>(faded * 3 / 4);
                continue;
            }
            ++compared;
            const std::uint8_t* b = shot.at(x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
            largest = std::max(largest, worst);
            if (worst > tolerance) {
                ++differing;
                out[0] = 230;
                out[1] = out[2] = 20;
            }
        }
    const double fraction = compared ? static_cast<double>(differing) / compared : 0.0;
    const bool same = fraction <= maxFraction;
    std::printf(
        "%s: %s, %ld of %ld pixels (%.3f%%) differ by more than %d, the largest by %d; "
        "at most %.3f%% may\n",
        shotFile.c_str(), same ? "same" : "DIFFERS", differing, compared, fraction * 100, tolerance,
        largest, maxFraction * 100);
    if (!same) {
        save(diff, diffFile);
        std::printf("%s: the difference is in %s\n", shotFile.c_str(), diffFile.c_str());
    }
    return same ? 0 : 1;
}

int makeReference(int argc, char** argv) {
    if (argc != 4) usage("reference needs SHOT.png REFERENCE.png");
    const Image shot = load(argv[2]);
    // Half the screen's size keeps the references small and still shows every element.
    save(reduce(shot, shot.width / 2, shot.height / 2, argv[2]), argv[3]);
    std::printf("%s: written from %s\n", argv[3], argv[2]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage("no command");
    const std::string command = argv[1];
    if (command == "compare") return compare(argc, argv);
    if (command == "reference") return makeReference(argc, argv);
    usage("unknown command " + command);
}
