/*
 * Presses and releases keys by name and checks what Input then reports. Each table row starts from
 * reset process state, feeds a press, begins a frame and scans the key codes, then feeds the
 * release and begins another frame, so no row sees the key of the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/key_names.h"
#include "engine/core/process_state.h"
#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::KeyCode;

// A key by its SDL name reaches the input model as the window's key of that name does.
TEST(KeyNamesTest, NamesFeedTheKeysTheWindowWould) {
    struct Case {
        const char* name;
        bool known;
        KeyCode code;  // None: a key the game does not look at, dropped
    };
    const Case cases[] = {
        {"Escape", true, KeyCode::Escape},   {"AC Back", true, KeyCode::Escape}, {"P", true, KeyCode::P},
        {"p", true, KeyCode::P},             {"Space", true, KeyCode::Space},    {"Return", true, KeyCode::Return},
        {"Keypad Enter", true, KeyCode::Return}, {"F11", true, KeyCode::F11},    {"Left Alt", true, KeyCode::LeftAlt},
        {"Right Alt", true, KeyCode::RightAlt},  {"5", true, KeyCode::Alpha5},   {"Keypad +", true, KeyCode::None},
        {"Dance", false, KeyCode::None},         {"", false, KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ProcessState::ResetAll();
        EXPECT_EQ(engine::IsKeyName(c.name), c.known);
        EXPECT_EQ(engine::FeedNamedKey(c.name, true), c.known);
        Input::BeginFrame();
        // The scan starts after None, so a row with a real code needs exactly that one to report a
        // press, while "Keypad +" and the unknown names need none to.
        for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k)
            EXPECT_EQ(Input::GetKeyDown(static_cast<KeyCode>(k)), static_cast<KeyCode>(k) == c.code) << k;
        EXPECT_EQ(Input::backPressed(), c.code == KeyCode::Escape) << "Escape is the back key";
        engine::FeedNamedKey(c.name, false);
        Input::BeginFrame();
        // For rows that expect None this asks about None itself.
        EXPECT_FALSE(Input::GetKey(c.code));
    }
    engine::ProcessState::ResetAll();
}

}  // namespace
