#include "platform/render/gl/PictureLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/gl/PictureTexture.h"
#include "platform/render/gl/PngFile.h"

namespace platform {

PictureLibrary::PictureLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

PictureLibrary::~PictureLibrary() = default;

const PictureTexture* PictureLibrary::Find(const std::string& sprite) {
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
    std::erase_if(loaded_, [](const auto& known) { return !known.second.used && known.second.texture; });
    for (auto& [sprite, entry] : loaded_) {
        entry.used = true;
    }
}

bool PictureLibrary::IsLoaded(const std::string& sprite) const {
    const auto known = loaded_.find(sprite);
    return known != loaded_.end() && known->second.texture != nullptr;
}

const PictureTexture* PictureLibrary::Load(const std::string& sprite) {
    std::unique_ptr<PictureTexture>& texture = loaded_[sprite].texture;
    std::string error;
    std::optional<PngImage> image = PngFile::Read(folder_ / (sprite + ".png"), error);
    if (!image) {
        Log::Warning("sprite '" + sprite + "': " + error + "; its plain colour is drawn");
        return nullptr;
    }
    std::vector<std::uint8_t>& pixels = image->rgba;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 127) / 255);
        }
    }
    texture = std::make_unique<PictureTexture>(PictureTexture::Format::PremultipliedRgba, true);
    texture->Upload({image->width, image->height}, pixels.data());
    return texture.get();
}

}  // namespace platform
