#pragma once
// Pictures of the whole scene as every camera sees it, drawn off-screen.
#include <memory>
#include <string>

namespace zv {

class Texture;

class Screenshot {
  public:
    // The scene drawn into a new off-screen picture of that size.
    static std::shared_ptr<Texture> Capture(int width, int height);
    // The same, written as a PNG file (JPEG when the name ends in ".jpg" or ".jpeg"); false
    // (and a log line) when it cannot be written.
    static bool Save(const std::string& file, int width, int height);
};

}  // namespace zv
