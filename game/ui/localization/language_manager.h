#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "game/core/singleton.h"

// The interface texts by key, from the language table "Languages/" + code (one JSON object of key → text),
// with English as the fallback for keys the current table lacks or leaves empty. The game offers English
// only for now, so a device in another language still starts in English unless a choice was stored.
class LanguageManager : public Core::Singleton<LanguageManager> {
public:
    using Table = std::unordered_map<std::string, std::string>;
    static constexpr const char* LanguageOptionKey = "language_option";
    static constexpr const char* DefaultLanguage = "en";

    static LanguageManager* Instance() { return Core::Singleton<LanguageManager>::Instance(); }

    // Fired after every table that loaded.
    engine::Event<> OnLanguageChanged;

    const std::string& currentLang() const { return currentLang_; }
    const std::vector<std::string>& ConfigLanguage() const { return configLanguage; }

    // The current table's text, else the fallback's, else empty.
    std::string Get(const std::string& key) const;
    // Makes `lang` current, stores the choice and loads its table; nothing when it is current already.
    void SelectLang(const std::string& lang);
    bool CheckSelectLang(const std::string& lang) const { return lang == currentLang_; }
    // The language's own name ("English", "Deutsch"); nothing for a code without one.
    std::optional<std::string> GetDisplayLang() const { return GetDisplayLang(currentLang_); }
    static std::optional<std::string> GetDisplayLang(const std::string& lang);
    // The code for the device's language when the game offers it, else English.
    std::string GetDefaultLanguage() const;
    // The code for a device language (two letters, as the platform reports it); English for others.
    static std::string CodeForSystemLanguage(const std::string& systemLanguage);

    // Reads and parses the table; on success it becomes the current table, `OnLanguageChanged` fires and
    // `onComplete` runs. A missing or malformed table is logged and changes nothing.
    bool LoadLanguage(const std::string& language, const std::function<void()>& onComplete = {});
    bool LoadDefaultLanguage(const std::string& language);

private:
    friend class Core::Singleton<LanguageManager>;
    LanguageManager();
    static std::optional<Table> ReadTable(const std::string& language);

    std::string currentLang_;
    Table defaultRootNode;
    Table rootNode;
    std::vector<std::string> configLanguage;
};
