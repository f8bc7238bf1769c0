/*
 * Puts the language table's entry for a key into the text element beside it: on waking, on a new
 * key and, if asked, on each language change. Awake must look up the element before anything can
 * show, so a key set earlier waits for that first Refresh.
 */
#include "game/ui/localization/localized_text.h"

#include <algorithm>
#include <cctype>

#include "game/ui/localization/language_manager.h"

void LocalizedText::Awake() {
    text = GetComponent<engine::Text>();
    Refresh();
    if (refreshWhenLangChanged) {
        LanguageManager::Instance()->OnLanguageChanged.Add({this, &LocalizedText::Refresh});
        listening = true;
    }
}

void LocalizedText::OnDestroy() {
    // The flag decides, not refreshWhenLangChanged, as that public field may have changed since
    // Awake.
    if (listening) LanguageManager::Instance()->OnLanguageChanged.Remove({this, &LocalizedText::Refresh});
    listening = false;
}

void LocalizedText::SetKey(const std::string& key) {
    localizedKey = key;
    Refresh();
}

void LocalizedText::Refresh() {
    engine::Text* t = text.get();
    if (!t || localizedKey.empty()) return;
    std::string value = LanguageManager::Instance()->Get(localizedKey);
    if (value.empty()) return;
    if (toUpper)
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    t->text = std::move(value);
}

std::string LocalizedText::Text(const std::string& key) {
    if (key.empty()) return {};
    return LanguageManager::Instance()->Get(key);
}
