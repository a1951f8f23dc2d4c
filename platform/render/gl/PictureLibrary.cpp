/*
 * Loads a sprite's PNG the first time it is asked for and answers later requests from a map.
 * Loading runs one way: read, premultiply, choose a format from the premultiplied bytes, pack them
 * in place, upload. A failed load leaves an entry with a null texture, which stops the file being
 * read again. Sweeps work on the entries' `used` marks, which Find sets and EndSweep acts on.
 */
#include "platform/render/gl/PictureLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/gl/PictureTexture.h"
#include "platform/render/gl/PngFile.h"

namespace platform {
namespace {

void Premultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101,
            // where plain division would give 100.
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
        }
    }
}

// The fewest bytes a texel that still read as exactly these premultiplied pixels: many of our pictures are
// greys that their Images' colours tint, many of those opaque, and some are black shading alone.
PictureTexture::Format SmallestFormat(const std::vector<std::uint8_t>& rgba) {
    // This needs premultiplied input, in which a fully transparent pixel of any colour has become
    // black. Opaque is tested before black, so a solid black picture is Grey and a fully
    // transparent one is Shade.
    bool opaque = true;
    bool black = true;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2]) {
            return PictureTexture::Format::PremultipliedRgba;
        }
        opaque = opaque && rgba[i + 3] == 255;
        black = black && rgba[i] == 0;
    }
    if (opaque) {
        return PictureTexture::Format::Grey;
    }
    return black ? PictureTexture::Format::Shade : PictureTexture::Format::GreyAlpha;
}

// Rewrites the RGBA texels in `format`'s layout: the grey (red) unless black, and the alpha unless opaque.
void Pack(std::vector<std::uint8_t>& rgba, PictureTexture::Format format) {
    if (format == PictureTexture::Format::PremultipliedRgba) {
        return;
    }
    const bool grey = format != PictureTexture::Format::Shade;
    const bool alpha = format != PictureTexture::Format::Grey;
    std::size_t to = 0;
    // Packing in place works because at most two bytes are written for four read, so `to` never
    // overtakes a texel still to be read.
    for (std::size_t from = 0; from < rgba.size(); from += 4) {
        if (grey) {
            rgba[to++] = rgba[from];
        }
        if (alpha) {
            rgba[to++] = rgba[from + 3];
        }
    }
    rgba.resize(to);
}

}  // namespace

PictureLibrary::PictureLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Defined here, where PictureTexture is a complete type, as the map's unique_ptrs need to delete
// it.
PictureLibrary::~PictureLibrary() = default;

PictureTexture* PictureLibrary::Find(const std::string& sprite) {
    const auto known = loaded_.find(sprite);
    if (known == loaded_.end()) {
        return Load(sprite);
    }
    known->second.used = true;
    return known->second.texture.get();
}

void PictureLibrary::BeginSweep() {
    for (auto& [sprite, entry] : loaded_) {
        entry.used = false;
    }
}

void PictureLibrary::EndSweep() {
    // This destroys the textures, so pointers Find returned for them earlier must no longer be
    // used.
    std::erase_if(loaded_, [](const auto& known) { return !known.second.used && known.second.texture; });
    // With everything marked used again, an EndSweep without a BeginSweep releases nothing.
    for (auto& [sprite, entry] : loaded_) {
        entry.used = true;
    }
}

bool PictureLibrary::IsLoaded(const std::string& sprite) const {
    const auto known = loaded_.find(sprite);
    return known != loaded_.end() && known->second.texture != nullptr;
}

PictureTexture* PictureLibrary::Load(const std::string& sprite) {
    // The entry is made before the file is read, so a failure is remembered too.
    std::unique_ptr<PictureTexture>& texture = loaded_[sprite].texture;
    std::string error;
    std::optional<PngImage> image = PngFile::Read(folder_ / (sprite + ".png"), error);
    if (!image) {
        Log::Warning("sprite '" + sprite + "': " + error + "; its plain colour is drawn");
        return nullptr;
    }
    Premultiply(image->rgba);
    const PictureTexture::Format format = SmallestFormat(image->rgba);
    Pack(image->rgba, format);
    texture = std::make_unique<PictureTexture>(format, true);
    texture->Upload({image->width, image->height}, image->rgba.data());
    return texture.get();
}

}  // namespace platform
