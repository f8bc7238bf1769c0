#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "game/config/reflection/reflection.h"

// A JSON text that is not JSON, or does not fit what it is read into. The message names the place
// ("Levels/3: Spawnings[0].Waves[2].Enemies[1].Lv: expected an integer, found a string"); the parts are
// kept apart too, for a reader that wants to point at the line.
class JsonException : public std::runtime_error {
public:
    // `field`: the path of the value at fault ("Spawnings[0].Position"), empty for the whole document.
    // `offset`: for text that is not JSON, the 1-based byte at which reading stopped; else 0.
    // `where`: what was being read (a resource path), put before the rest of the message.
    JsonException(std::string field, std::string reason, std::size_t offset = 0, std::string_view where = {});

    const std::string& field() const { return field_; }
    const std::string& reason() const { return reason_; }
    std::size_t offset() const { return offset_; }

private:
    std::string field_, reason_;
    std::size_t offset_;
};

// JSON resources and files to records and back, through the records' descriptions: object keys are the
// field names; a missing key (or null) leaves the field at its default; unknown keys are ignored.
class JsonObjectSerializer {
public:
    // The text resource at `path` read as T; null when the resource does not exist. Throws JsonException,
    // whose message starts with the path.
    template <class T>
    static std::shared_ptr<T> ParseJsonFromRes(std::string_view path) {
        auto object = std::make_shared<T>();
        return ReadResource(Reflect::Describe<T>(), object.get(), path) ? object : nullptr;
    }
    // Null for an empty (or blank) text or "null"; else a new T filled from it. Throws JsonException.
    template <class T>
    static std::shared_ptr<T> ParseJsonText(const std::string& text) {
        auto object = std::make_shared<T>();
        return ReadText(Reflect::Describe<T>(), object.get(), text, {}) ? object : nullptr;
    }
    // Null when the file does not exist.
    template <class T>
    static std::shared_ptr<T> ParseJsonFile(const std::filesystem::path& path) {
        auto object = std::make_shared<T>();
        return ReadFile(Reflect::Describe<T>(), object.get(), path) ? object : nullptr;
    }
    // Compact (one line) when `isCompressed`, else indented.
    template <class T>
    static std::string ConvertToJson(const T& data, bool isCompressed = true) {
        return Write(Reflect::Describe<T>(), &data, isCompressed);
    }
    // Writes the JSON and a line break into the file, replacing it, and returns the JSON.
    template <class T>
    static std::string SaveJsonFile(const std::filesystem::path& path, const T& data,
                                    bool isCompressed = true) {
        return Save(Reflect::Describe<T>(), &data, path, isCompressed);
    }

    static bool ReadText(const Reflect::RecordDesc& record, void* object, const std::string& text,
                         std::string_view where);
    static bool ReadResource(const Reflect::RecordDesc& record, void* object, std::string_view path);
    static bool ReadFile(const Reflect::RecordDesc& record, void* object, const std::filesystem::path& path);
    static std::string Write(const Reflect::RecordDesc& record, const void* object, bool isCompressed);
    static std::string Save(const Reflect::RecordDesc& record, const void* object,
                            const std::filesystem::path& path, bool isCompressed);
};
