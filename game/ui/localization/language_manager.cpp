/*
 * Loads text tables from JSON and answers lookups by key, falling back to the default language.
 * The constructor reads the default table first, then the stored or device language; later
 * switches go through SelectLang. ReadTable does the parsing without touching any state, so the
 * loaders replace a table only after a complete read, and LoadLanguage then tells the listeners.
 */
#include "game/ui/localization/language_manager.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "game/core/events/event_dispatcher_extension.h"
#include "game/core/reg.h"

LanguageManager::LanguageManager() {
    // The codes on offer. Must be filled before GetDefaultLanguage runs below, which accepts a
    // device language only if it is listed here.
    configLanguage = {"en"};
    LoadDefaultLanguage(DefaultLanguage);
    // A stored choice is taken as it is, without a check against the offered codes.
    currentLang_ = engine::PlayerPrefs::HasKey(LanguageOptionKey)
                       ? engine::PlayerPrefs::GetString(LanguageOptionKey)
                       : GetDefaultLanguage();
    // This dispatcher event is sent once, from here, and only if the table loaded; later loads
    // report through OnLanguageChanged alone.
    if (LoadLanguage(currentLang_))
        Core::Events::EventDispatcherExtension::DispatchEvent(Core::Reg::EventDispatcher(),
                                                              Core::Events::AppEventType::LANGUAGE_LOAD_FINISH);
}

std::string LanguageManager::Get(const std::string& key) const {
    // An empty text counts as missing: with "battle" empty here and "Battle" in the default table,
    // the answer is "Battle".
    if (auto it = rootNode.find(key); it != rootNode.end() && !it->second.empty()) return it->second;
    if (auto it = defaultRootNode.find(key); it != defaultRootNode.end() && !it->second.empty()) return it->second;
    return {};
}

void LanguageManager::SelectLang(const std::string& lang) {
    if (lang == currentLang_) return;
    currentLang_ = lang;
    engine::PlayerPrefs::SetString(LanguageOptionKey, lang);
    LoadLanguage(lang);
}

std::optional<std::string> LanguageManager::GetDisplayLang(const std::string& lang) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"en", "English"},  {"th", "ไทย"},        {"vn", "Tiếng việt"}, {"zh", "中文(简体)"}, {"es", "Español"},
        {"tr", "Türkçe"},   {"ru", "Русский"},    {"tw", "中文(繁體)"}, {"kr", "한국어"},     {"fr", "Français"},
        {"de", "Deutsch"},  {"ar", "العربية"},    {"jp", "日本語"},     {"pt", "Português"}};
    if (auto it = names.find(lang); it != names.end()) return it->second;
    return std::nullopt;
}

// The game's own codes differ from the platform's in three cases: ja becomes jp, ko becomes kr and
// vi becomes vn.
std::string LanguageManager::CodeForSystemLanguage(const std::string& systemLanguage) {
    static const std::map<std::string, std::string, std::less<>> codes = {
        {"ar", "ar"}, {"zh", "zh"}, {"fr", "fr"}, {"de", "de"}, {"it", "it"}, {"ja", "jp"}, {"ko", "kr"},
        {"pt", "pt"}, {"ru", "ru"}, {"es", "es"}, {"tr", "tr"}, {"vi", "vn"}};
    if (auto it = codes.find(systemLanguage); it != codes.end()) return it->second;
    return DefaultLanguage;
}

// With only "en" on offer, a German device gives "de", which is not in the list, so the result is
// "en".
std::string LanguageManager::GetDefaultLanguage() const {
    const std::string code = CodeForSystemLanguage(engine::Application::systemLanguage());
    return std::find(configLanguage.begin(), configLanguage.end(), code) != configLanguage.end() ? code
                                                                                               : DefaultLanguage;
}

std::optional<LanguageManager::Table> LanguageManager::ReadTable(const std::string& language) {
    const std::string path = "Languages/" + language;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("LanguageManager: no language table " + path);
        return std::nullopt;
    }
    // Parse errors and the wrong-shape error thrown here end in the same catch: logged with the
    // path, and no table returned.
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("the table is not a JSON object");
        Table table;
        // Values that are not strings are skipped rather than failing the table: {"a": "x", "b":
        // 3} gives one entry.
        for (const auto& [key, value] : doc.items())
            if (value.is_string()) table[key] = value.get<std::string>();
        return table;
    } catch (const std::exception& e) {
        engine::Log::Error("LanguageManager: " + path + ": " + e.what());
        return std::nullopt;
    }
}

bool LanguageManager::LoadLanguage(const std::string& language, const std::function<void()>& onComplete) {
    // The default language is read already, as the fallback of every other: not parsed a second time.
    std::optional<Table> table =
        language == DefaultLanguage && !defaultRootNode.empty() ? std::optional<Table>(defaultRootNode)
                                                                : ReadTable(language);
    // Returns before anything is replaced, so a failed load keeps the old texts and fires no
    // event.
    if (!table) return false;
    // Swapped in before the event, so a listener calling Get already reads the new texts. The
    // current code is not set here; that is left to the caller.
    rootNode = std::move(*table);
    OnLanguageChanged.Invoke();
    if (onComplete) onComplete();
    return true;
}

// Replaces the fallback only and fires no event.
bool LanguageManager::LoadDefaultLanguage(const std::string& language) {
    std::optional<Table> table = ReadTable(language);
    if (!table) return false;
    defaultRootNode = std::move(*table);
    return true;
}
