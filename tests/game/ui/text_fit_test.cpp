// Every text of every screen and dialog shows whole in its box, no word broken, in a tall phone-shaped
// window, the design's full size and a landscape window (where the game stands in a column): the text-fit
// table. The text layout itself says when a text breaks a word or leaves its box; the texts are laid out
// with the fonts the window draws with.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/text.h"
#include "game/ui/player_options.h"
#include "tests/game/ui/interface_tour.h"

namespace {

class TextFitTest : public mf::test::InterfaceTourTest {
protected:
    void ExpectEveryTextFits(int textSize);
};

TEST_P(TextFitTest, EveryTextOfEveryScreenAndDialogFitsItsBox) { ExpectEveryTextFits(100); }

// The largest text size the settings offer grows every text as far as its box allows: still whole.
TEST_P(TextFitTest, EveryTextFitsAtTheLargestTextSize) {
    PlayerOptions::SetTextSize(150);
    ExpectEveryTextFits(150);
}

void TextFitTest::ExpectEveryTextFits(int textSize) {
    std::ostringstream table;
    table << "text fit at " << textSize << " % in " << GetParam().first << "x" << GetParam().second << " (screen "
          << engine::Screen::width() << "x" << engine::Screen::height() << ")\n";
    table << "  stop                                       texts  not fitting\n";
    std::set<std::string> faults;
    for (const Stop& stop : Stops()) {
        SCOPED_TRACE(stop.name);
        Visit(stop);
        engine::CanvasUpdate::Run();
        int texts = 0, bad = 0;
        for (engine::Text* text : engine::SceneManager::FindObjectsOfType<engine::Text>()) {
            if (!text->isActiveAndEnabled() || text->text.empty() || !text->canvas()) continue;
            ++texts;
            const engine::TextLayout& layout = text->layout();
            if (layout.fits()) continue;
            ++bad;
            const engine::Rect box = text->rectTransform().rect();
            std::ostringstream fault;
            fault << stop.name << ": " << PathOf(text->gameObject()) << " \"" << text->text << "\" at "
                  << layout.fontSize << " in " << box.width << "x" << box.height << ":"
                  << (layout.brokeWords ? " breaks a word" : "") << (layout.overflowed ? " leaves its box" : "");
            faults.insert(fault.str());
        }
        char row[160];
        std::snprintf(row, sizeof row, "  %-42s %5d  %5d\n", stop.name.c_str(), texts, bad);
        table << row;
    }
    std::printf("%s", table.str().c_str());
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{900, 700}),
                         TextFitTest::SizeName);

}  // namespace
