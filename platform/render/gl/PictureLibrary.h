// The UI's sprite pictures by name (content/pictures/<name>.png), loaded into textures on first use.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class PictureTexture;

// Needs a current GL context for its whole life. Pictures are premultiplied by their alpha as they load, kept
// in the smallest texture format that reads as the same pixels (a grey picture in one or two bytes a texel),
// and get mipmaps once drawn smaller than they are (PictureTexture::PrepareToDraw). A picture stays loaded
// until a sweep finds it unused: the software driver holds each texture in the game's own memory, and the
// loading screen's full-screen pictures, say, would otherwise stay for the whole run.
class PictureLibrary {
public:
    explicit PictureLibrary(std::filesystem::path folder);
    ~PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    // The picture named `sprite`, or null when its file is missing or cannot be read: that is logged once
    // with the file and the fault, and the caller draws the plain colour instead.
    PictureTexture* Find(const std::string& sprite);
    // Starts a sweep: the pictures Find is not asked for until EndSweep are released then (and load again
    // when asked for later). Pictures that failed to load stay known, so that they are logged only once.
    void BeginSweep();
    void EndSweep();
    bool IsLoaded(const std::string& sprite) const;

private:
    struct Entry {
        std::unique_ptr<PictureTexture> texture;  // null for a failed one
        bool used = true;                         // asked for since the sweep began
    };
    PictureTexture* Load(const std::string& sprite);

    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> loaded_;
};

}  // namespace platform
