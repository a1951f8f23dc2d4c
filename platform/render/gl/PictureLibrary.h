// The UI's sprite pictures by name (content/pictures/<name>.png), loaded into textures on first use.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class PictureTexture;

// Needs a current GL context for its whole life. Pictures are premultiplied by their alpha as they load and
// are mipmapped, as sprites are often drawn smaller than they are.
class PictureLibrary {
public:
    explicit PictureLibrary(std::filesystem::path folder);
    ~PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    // The picture named `sprite`, or null when its file is missing or cannot be read: that is logged once
    // with the file and the fault, and the caller draws the plain colour instead.
    const PictureTexture* Find(const std::string& sprite);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<PictureTexture>, std::less<>> loaded_;  // null for a failed one
};

}  // namespace platform
