/*
 * Opens fonts by name on first request and hands out one FontAtlas per font and pixel size. Atlas
 * asks Load for the face, falls back to the default font when it holds none, then builds the atlas
 * if that size is new. Faces and atlases stay cached in faces_, and teardown runs atlases, faces,
 * library.
 */
#include "platform/render/gl/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H  // FreeType names its headers through macros

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/gl/FontAtlas.h"

namespace platform {

FontLibrary::Face::~Face() {
    atlases.clear();  // their sizes belong to the face
    if (face != nullptr) {
        FT_Done_Face(face);
    }
}

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Log::Error("FreeType could not start: text is not drawn");
    }
}

FontLibrary::~FontLibrary() {
    // FT_Done_FreeType destroys the faces still open on the library, so FT_Done_Face has to run
    // for them before it.
    faces_.clear();
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

FontLibrary::Face& FontLibrary::Load(const std::string& name) {
    const auto known = faces_.find(name);
    if (known != faces_.end()) {
        return known->second;
    }
    // The entry is made before loading, so a failure stays as a null face and later calls neither
    // retry nor log again.
    Face& face = faces_[name];
    if (library_ == nullptr) {
        return face;
    }
    const std::filesystem::path file = folder_ / (name + ".ttf");
    std::error_code status;
    if (!std::filesystem::is_regular_file(file, status)) {
        Log::Warning(
            "no font file '" + file.string() + "'" +
            (name == kDefaultFont ? std::string(": text is not drawn") : ": the default font is used"));
        return face;
    }
    if (FT_New_Face(library_, file.string().c_str(), 0, &face.face) != 0 || !FT_IS_SCALABLE(face.face)) {
        // A font that opened but holds no scalable outlines arrives here still open.
        if (face.face != nullptr) {
            FT_Done_Face(face.face);
            face.face = nullptr;
        }
        Log::Warning(
            "'" + file.string() + "' is not a font FreeType can scale" +
            (name == kDefaultFont ? std::string(": text is not drawn") : ": the default font is used"));
    }
    return face;
}

FontAtlas* FontLibrary::Atlas(const std::string& font, int pixelSize) {
    Face* face = &Load(font.empty() ? kDefaultFont : font);
    if (face->face == nullptr) {
        face = &Load(kDefaultFont);
        if (face->face == nullptr) {
            return nullptr;
        }
    }
    // Sizes 300 and 256 both become key 256 and share one atlas.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::unique_ptr<FontAtlas>& atlas = face->atlases[pixelSize];
    if (atlas == nullptr) {
        atlas = std::make_unique<FontAtlas>(face->face, pixelSize);
    }
    return atlas.get();
}

void FontLibrary::ForgetAtlases() {
    for (auto& [name, face] : faces_) {
        // Pointers returned earlier by Atlas dangle from here on; the faces stay open.
        face.atlases.clear();
    }
}

}  // namespace platform
