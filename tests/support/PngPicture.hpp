#pragma once
// Reading back the pictures the app writes, for tests that check what a player would see.
#include <string>

namespace tests {

struct Rgb {
    int R, G, B;
    int Sum() const { return R + G + B; }
};

// A PNG file's pixels, read with the origin at the bottom-left like screen points.
class PngPicture {
public:
    explicit PngPicture(const std::string& path);
    ~PngPicture();
    PngPicture(const PngPicture&) = delete;
    PngPicture& operator=(const PngPicture&) = delete;

    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixel at screen point (x, y), clamped to the picture.
    Rgb At(int x, int y) const;
    // The brightest pixel of a square around (x, y).
    Rgb Brightest(int x, int y, int radius) const;

private:
    unsigned char* _pixels = nullptr;
    int _width = 0, _height = 0, _channels = 0;
};

// Whether an OpenGL window can be made here (tests skip with `why` when not).
bool GlContextAvailable(std::string& why);

} // namespace tests
