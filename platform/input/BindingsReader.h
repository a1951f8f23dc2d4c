// Reads a bindings file's JSON into InputBindings, entry by entry, logging every problem with the file's
// name.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputBindings.h"

namespace platform {

// Each entry is read whole or not at all: a bad entry leaves the binding of that name as it was.
class BindingsReader {
public:
    BindingsReader(std::string_view source, InputBindings& bindings) : source_(source), bindings_(bindings) {}

    void Read(std::string_view text);

private:
    void ReadButtons(const nlohmann::json& section);
    void ReadAxes(const nlohmann::json& section);
    static std::optional<std::vector<std::string>> ReadKeys(const nlohmann::json& value, std::string& error);
    static std::optional<AxisBinding> ReadAxis(const nlohmann::json& value, std::string& error);
    static std::optional<AxisSource> ReadSource(const nlohmann::json& value, std::string& error);
    static bool ReadAxisField(const std::string& key, const nlohmann::json& value, AxisBinding& axis,
                              std::string& error);
    static bool ReadAmount(const nlohmann::json& value, float& out, std::string& error);
    // Logs "<source>: <what>; <fallback>".
    void Problem(const std::string& what, const std::string& fallback) const;

    std::string source_;
    InputBindings& bindings_;
};

}  // namespace platform
