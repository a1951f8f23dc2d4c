// The UI's fonts by name (content/fonts/<name>.ttf) on one FreeType library, each with its atlases by
// pixel size.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

class FontAtlas;

// Works without a GL context (only FontAtlas::Texture needs one). A font that is missing or unreadable is
// reported once in the log and the default font stands in for it.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr int kMaxPixelSize = 256;  // larger sizes are drawn at this one

    explicit FontLibrary(std::filesystem::path folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The atlas of `font` (empty: the default font) at `pixelSize` (at least 1); null when neither that
    // font nor the default one loads.
    FontAtlas* Atlas(const std::string& font, int pixelSize);
    // Lets every atlas go (with its texture: the GL context must be current); they are made again on use.
    void ForgetAtlases();

private:
    struct Face {
        FT_FaceRec_* face = nullptr;  // null for a font that failed to load
        std::map<int, std::unique_ptr<FontAtlas>> atlases;
        Face() = default;
        ~Face();
        Face(const Face&) = delete;
        Face& operator=(const Face&) = delete;
    };

    Face& Load(const std::string& name);

    std::filesystem::path folder_;
    FT_LibraryRec_* library_ = nullptr;
    std::map<std::string, Face, std::less<>> faces_;
};

}  // namespace platform
