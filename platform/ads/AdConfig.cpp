/*
 * Reads the advertising configuration from JSON, starting from the built-in defaults and
 * overwriting only values that pass their checks. The file is parsed as a whole first; if that
 * fails, or the root is not an object, the defaults are returned untouched. After that each field
 * is looked up and checked separately, so a faulty one costs only its own value. Problems are
 * logged and not passed to the caller, which cannot tell from the result that a default was used.
 */
#include "platform/ads/AdConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/core/ContentPath.h"
#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

void Warn(const std::filesystem::path& file, std::string_view problem) {
    Log::Warning("ads config " + file.string() + ": " + std::string(problem));
}

void WarnField(const std::filesystem::path& file, const std::string& field, std::string_view problem,
               const std::string& fallback) {
    // `fallback` is the target's present value as text, so the target must still hold its default
    // when this is called.
    Warn(file, "field \"" + field + "\" " + std::string(problem) + "; using the built-in " + fallback);
}

// Copies the text at `value` into `target`, or warns and leaves the default in place.
void ReadText(const nlohmann::json* value, const std::filesystem::path& file, const std::string& field,
              std::string& target) {
    // Null means the key or list entry is absent. A JSON null that is present is a value and is
    // reported as "is not text".
    if (value == nullptr) {
        WarnField(file, field, "is missing", target);
    } else if (!value->is_string()) {
        WarnField(file, field, "is not text", target);
    } else {
        target = value->get<std::string>();
    }
}

// The pointer leads into `object` and is valid only while that JSON value lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const std::string& name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

void ReadField(const nlohmann::json& root, const std::filesystem::path& file, const std::string& field,
               std::string& target) {
    ReadText(Member(root, field), file, field, target);
}

// Copies a duration in (0, `most`] seconds into `target`, or warns and leaves the default in place.
void ReadSeconds(const nlohmann::json& root, const std::filesystem::path& file, const std::string& field,
                 float most, float& target) {
    const nlohmann::json* value = Member(root, field);
    // Going through JSON gives a short number for the message, "5.0 seconds", where std::to_string
    // would give "5.000000".
    const std::string fallback = nlohmann::json(target).dump() + " seconds";
    if (value == nullptr) {
        WarnField(file, field, "is missing", fallback);
    } else if (!value->is_number()) {
        // The range is tested in double, before the value is narrowed to float. With a maximum of
        // 120, a value of 0 or 120.5 is refused and 120 itself is accepted.
        WarnField(file, field, "is not a number", fallback);
    } else if (const double seconds = value->get<double>(); !(seconds > 0.0 && seconds <= most)) {
        WarnField(
            file, field,
            "is " + value->dump() + ", not above 0 and at most " + nlohmann::json(most).dump() + " seconds",
            fallback);
    } else {
        target = value->get<float>();
    }
}

void ReadAboutLinks(const nlohmann::json& root, const std::filesystem::path& file, AdConfig& config) {
    const nlohmann::json* links = Member(root, "about_links");
    // A value that is not a list keeps all the built-in links, and one warning covers them instead
    // of one for each entry.
    if (links == nullptr || !links->is_array()) {
        Warn(file, std::string("field \"about_links\" ") +
                       (links == nullptr ? "is missing" : "is not a list") +
                       "; using the built-in about links");
        return;
    }
    // A wrong length is no reason to drop the list: the entries that match a slot are still used.
    if (links->size() != AdConfig::kAboutLinkCount) {
        const bool extra = links->size() > AdConfig::kAboutLinkCount;
        Warn(file, "field \"about_links\" has " + std::to_string(links->size()) + " entries, expected " +
                       std::to_string(AdConfig::kAboutLinkCount) +
                       (extra ? "; the extra ones are ignored" : ""));
    }
    for (std::size_t i = 0; i < AdConfig::kAboutLinkCount; ++i) {
        // The index is tested before the list is read. With three entries, slots 3 and 4 get null,
        // so ReadText warns about each and keeps its default; with seven, entries 5 and 6 are
        // never looked at.
        const nlohmann::json* link = i < links->size() ? &(*links)[i] : nullptr;
        ReadText(link, file, "about_links[" + std::to_string(i) + "]", config.about_links[i]);
    }
}

std::optional<nlohmann::json> Parse(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        Warn(file, "cannot be read; using the built-in addresses");
        return std::nullopt;
    }
    std::ostringstream read;
    read << stream.rdbuf();
    const std::string text = read.str();
    // The check works on the raw text because it has to come before the parser meets the nesting.
    // An empty message means the depth is accepted.
    if (const std::string tooDeep = JsonNesting::Check(text); !tooDeep.empty()) {
        Warn(file, tooDeep + "; using the built-in addresses");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // An empty file also ends here, since empty text is not valid JSON.
        Warn(file, std::string("is not valid JSON (") + error.what() + "); using the built-in addresses");
        return std::nullopt;
    }
}

}  // namespace

AdConfig AdConfig::Load(const std::filesystem::path& file) {
    AdConfig config;
    const std::optional<nlohmann::json> root = Parse(file);
    if (!root) {
        return config;
    }
    // Valid JSON may still be a list or a bare number, which has no named fields to read.
    if (!root->is_object()) {
        Warn(file, "does not hold a JSON object; using the built-in addresses");
        return config;
    }
    ReadField(*root, file, "rating_page", config.rating_page);
    ReadField(*root, file, "more_games", config.more_games);
    ReadField(*root, file, "privacy_policy", config.privacy_policy);
    ReadField(*root, file, "terms_and_conditions", config.terms_and_conditions);
    ReadAboutLinks(*root, file, config);
    ReadSeconds(*root, file, "rewarded_video_seconds", AdConfig::kMaxRewardedVideoSeconds,
                config.rewarded_video_seconds);
    return config;
}

std::filesystem::path AdConfig::DefaultFile() {
    return ContentPath::Resolve("config/ads.json");
}

}  // namespace platform
