// The process-wide progress store that game code reads and writes by key, wherever it runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/store/PrefsStore.h"

namespace platform {

// NOTE: one of the few process-wide singletons the design requires: the game's components read and write
// stored progress from anywhere (the header's totals, the sound volumes, the store's rifles) with no owner
// to pass a store down. The start-up code hands it the player's file with Use; until then (tests, tools) it
// is an in-memory store, so nothing ever writes a real file by accident. The store held at exit is flushed
// by its destructor.
class Prefs {
public:
    // Makes `store` the process-wide store; the one it replaces is flushed and closed.
    static void Use(std::unique_ptr<PrefsStore> store);
    // Makes an in-memory store the process-wide one because the player's file cannot be used; `reason` says
    // why, in words for the player.
    static void UseUnsaved(std::string reason);
    // Why this run's progress is not being saved; empty while it is.
    static const std::string& UnsavedReason();
    static PrefsStore& Get();

    static int GetInt(std::string_view key, int fallback) { return Get().GetInt(key, fallback); }
    static int GetIntWithin(std::string_view key, int fallback, int low, int high) {
        return Get().GetIntWithin(key, fallback, low, high);
    }
    static float GetFloatWithin(std::string_view key, float fallback, float low, float high) {
        return Get().GetFloatWithin(key, fallback, low, high);
    }
    static void SetInt(std::string_view key, int value) { Get().SetInt(key, value); }
    static float GetFloat(std::string_view key, float fallback) { return Get().GetFloat(key, fallback); }
    static void SetFloat(std::string_view key, float value) { Get().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view fallback) {
        return Get().GetString(key, fallback);
    }
    static void SetString(std::string_view key, std::string_view value) { Get().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Get().HasKey(key); }
    static void DeleteKey(std::string_view key) { Get().DeleteKey(key); }
    static void DeleteAll() { Get().DeleteAll(); }
    static bool Flush() { return Get().Flush(); }
};

}  // namespace platform
