/*
 * Checks the interface's small parts on a running engine: button presses, canvas scaling and
 * translated text. The button cases send pointer input at a screen position and step frames, so a
 * press passes through the engine's input before the listeners count it. The language cases write
 * their own tables to a temporary folder, make it the resource root and read texts through
 * LanguageManager or a LocalizedText label. Where a loop restarts the engine, the screen size or
 * stored language is set after the restart and before the code under test reads it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/localization/language_manager.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/screen_helper.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/resource_root.h"
#include "tests/support/temp_dir.h"

namespace {

class WidgetsTest : public mf::test::EngineTest {
protected:
    // A 200 × 100 button in the middle of a 1080 × 1920 overlay canvas, counting its clicks.
    AnimatedButton* MakeButton() {
        auto* canvas = engine::RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::Canvas>();
        auto* rt = engine::RectTransform::Create("Button", canvas);
        rt->SetSizeDelta({200, 100});
        rt->gameObject().AddComponent<engine::Image>();
        auto* b = rt->gameObject().AddComponent<AnimatedButton>();
        b->onClick().AddListener([this] { ++clicks; });
        b->onTouch().AddListener([this] { ++touches; });
        return b;
    }
    // (540, 960) is the centre of the 1080 × 1920 canvas, where the button lies. Press and release
    // each get a frame of their own, so one tap takes two frames.
    void Tap(engine::PointerButton button = engine::PointerButton::Left) {
        engine::Input::PressPointer({540, 960}, button);
        Step();
        engine::Input::ReleasePointer({540, 960}, button);
        Step();
    }
    int clicks = 0, touches = 0;
};

TEST_F(WidgetsTest, TapsCloserThanHalfASecondClickOnce) {
    MakeButton();
    Step();
    struct Case {
        double gap;
        int clicks;
    };
    for (const Case c : {Case{0.3, 1}, Case{0.6, 2}}) {
        clicks = 0;
        // A full second lets the half-second wait left by the previous case run out, so the first
        // tap here counts.
        StepSeconds(1);
        Tap();
        // The second tap's own two frames are taken off, so the clicks lie `gap` apart: for 0.3 s
        // that is 16 frames of waiting plus 2 of tapping, 18 in all.
        StepSeconds(c.gap - 2.0 / 60);
        Tap();
        EXPECT_EQ(clicks, c.clicks) << c.gap;
    }
}

TEST_F(WidgetsTest, IgnoredPressesNeitherAnimateNorClick) {
    AnimatedButton* b = MakeButton();
    Step();
    Tap(engine::PointerButton::Right);
    b->SetInteractable(false);
    Tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(b->transform().localScale(), engine::Vector3::one());
    b->Click();  // in code it still animates
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    engine::Input::PressPointer({540, 960});
    Step(3);
    EXPECT_LT(b->transform().localScale().y, 0.9f);  // squashed while held
    engine::Input::ReleasePointer({540, 960});
    StepSeconds(0.3);
    // The click counts although Click() ran a few frames earlier: a call that fired no click must
    // not start the half-second wait.
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(b->transform().localScale().y, 1, 1e-4);
}

TEST_F(WidgetsTest, TabletsMatchTheHeightPhonesTheWidth) {
    struct Case {
        int w, h;
        float match;
    };
    for (const Case c : {Case{1080, 1920, 0}, Case{1536, 2048, 1}}) {
        Restart();  // each case a new run
        engine::Screen::SetResolution(c.w, c.h);
        auto* canvas = engine::RectTransform::Create("Canvas");
        auto* scaler = canvas->gameObject().AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 0.5f;
        ScreenHelper::HighlyAdapted(*canvas);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w;
    }
}

class LanguageTest : public mf::test::EngineTest {
protected:
    // The stream is a temporary, closed at the end of its statement, so the table is complete on
    // disk before anything loads it.
    void Write(const std::string& code, const std::string& json) {
        std::filesystem::create_directories(dir.path() / "Languages");
        std::ofstream(dir.path() / "Languages" / (code + ".json")) << json;
    }
    mf::test::TempDir dir;
};

TEST_F(LanguageTest, MissingKeysAndTablesFallBackToEnglish) {
    Write("en", R"({"play": "Play", "quit": "Quit", "blank": "fallback"})");
    Write("de", R"({"play": "Spielen", "blank": ""})");
    Write("fr", R"({"play": )");
    mf::test::ScopedResourceRoot root(dir.path());
    struct Case {
        const char* stored;
        const char* play;
        const char* quit;
        const char* blank;
    };
    const Case cases[] = {
        {"de", "Spielen", "Quit", "fallback"},  // a key missing or empty in the table comes from English
        {"xx", "Play", "Quit", "fallback"},     // no table: English for everything
        {"fr", "Play", "Quit", "fallback"},     // a broken table: likewise, and it is logged
    };
    for (const Case& c : cases) {
        Restart();  // each case a new run
        engine::PlayerPrefs::SetString(LanguageManager::LanguageOptionKey, c.stored);
        LanguageManager* lm = LanguageManager::Instance();
        // The stored code stays the current language even when all its texts come from English.
        EXPECT_EQ(lm->currentLang(), c.stored);
        EXPECT_EQ(lm->Get("play"), c.play) << c.stored;
        EXPECT_EQ(lm->Get("quit"), c.quit) << c.stored;
        EXPECT_EQ(lm->Get("blank"), c.blank) << c.stored;
        EXPECT_EQ(lm->Get("nothing"), "");
    }
    // The broken table is the last case, so no restart comes between its loading and this look at
    // the log.
    EXPECT_TRUE(Logged("Languages/fr"));
}

TEST_F(LanguageTest, DeviceLanguageIsUsedOnlyWhenOffered) {
    EXPECT_EQ(LanguageManager::CodeForSystemLanguage("ja"), "jp");
    EXPECT_EQ(LanguageManager::CodeForSystemLanguage("nl"), "en");
    setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL takes precedence over LANG, so both are set to keep the machine's own locale from
    // deciding the result.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(LanguageManager::Instance()->GetDefaultLanguage(), "en");  // French is not offered
    EXPECT_EQ(LanguageManager::GetDisplayLang("de"), "Deutsch");
    EXPECT_FALSE(LanguageManager::GetDisplayLang("it"));
}

TEST_F(LanguageTest, LocalizedTextKeepsTheLayoutTextForUnknownKeysAndFollowsChanges) {
    Write("en", R"({"hello": "Hello", "n": "{0} of {1}"})");
    Write("de", R"({"hello": "Hallo"})");
    mf::test::ScopedResourceRoot root(dir.path());
    auto make = [](const std::string& key, bool follow) {
        auto* rt = engine::RectTransform::Create("Label");
        auto* text = rt->gameObject().AddComponent<engine::Text>();
        text->text = "typed";
        // Inactive while the component is added and filled in, so that it wakes with its key and
        // flags already set.
        rt->gameObject().SetActive(false);
        auto* l = rt->gameObject().AddComponent<LocalizedText>();
        l->localizedKey = key;
        l->refreshWhenLangChanged = follow;
        l->toUpper = follow;
        rt->gameObject().SetActive(true);
        return text;
    };
    engine::Text* known = make("hello", true);
    engine::Text* unknown = make("nope", false);
    engine::Text* empty = make("", false);
    EXPECT_EQ(known->text, "HELLO");
    EXPECT_EQ(unknown->text, "typed");
    EXPECT_EQ(empty->text, "typed");
    LanguageManager::Instance()->SelectLang("de");
    // The label was not touched or reactivated since it showed "HELLO"; the change of language
    // alone must refresh it, upper case included.
    EXPECT_EQ(known->text, "HALLO");
    EXPECT_EQ(engine::PlayerPrefs::GetString(LanguageManager::LanguageOptionKey), "de");
    // German is selected but its table has no "n", so the pattern "{0} of {1}" comes from English.
    EXPECT_EQ(LocalizedText::Format("n", 3, 5), "3 of 5");
    // Doubled braces give literal ones, so {{1}} becomes {1} and takes no argument; {2} has no
    // third argument to fill it and stays as written.
    EXPECT_EQ(TextFormat::Format("{0}{{1}}{2}", "a", "b"), "a{1}{2}");
}

}  // namespace
