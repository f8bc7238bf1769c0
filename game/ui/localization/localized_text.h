#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/localization/text_format.h"

// Fills the text element of its object from the language table by key. An empty key, or a key the
// tables do not have, leaves the text typed into the layout, so the layout's text is the last resort.
class LocalizedText : public engine::Component {
public:
    std::string localizedKey;
    bool toUpper = false;
    bool refreshWhenLangChanged = false;

    void SetKey(const std::string& key);
    void Refresh();

    // The text for a key; empty for an empty key.
    static std::string Text(const std::string& key);
    // The text for a key with "{0}"-style places filled in.
    template <class... A>
    static std::string Format(const std::string& key, const A&... args) {
        if (key.empty()) return {};
        return TextFormat::Format(Text(key), args...);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> text;
    bool listening = false;
};
