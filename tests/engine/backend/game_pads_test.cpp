#include <gtest/gtest.h>

#include <string>

#include "engine/backend/game_pads.h"
#include "engine/core/process_state.h"
#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Presses and releases a button of the virtual controller, each arriving in a frame of its own.
void Tap(const char* button, bool& downSeen, KeyCode code) {
    std::string error;
    ASSERT_TRUE(engine::FeedVirtualPadButton(button, true, error)) << error;
    Input::BeginFrame();
    downSeen = Input::GetKeyDown(code);
    ASSERT_TRUE(engine::FeedVirtualPadButton(button, false, error)) << error;
    Input::BeginFrame();
}

// The real SDL controller path: a virtual controller plugged in and out, its buttons read through SDL's
// mapping as the keys they stand for.
TEST(GamePadsTest, AVirtualPadPlugsInReadsAsKeysAndLetsGoWhenUnplugged) {
    engine::ProcessState::ResetAll();
    std::string error;
    ASSERT_TRUE(engine::StartGamePads(error)) << error;
    const int before = engine::OpenGamePads();
    ASSERT_TRUE(engine::AttachVirtualPad(error)) << error;
    EXPECT_EQ(engine::OpenGamePads(), before + 1) << "the plug-in is seen";

    const struct {
        const char* button;
        KeyCode code;
    } cases[] = {{"dpup", KeyCode::UpArrow},     {"dpdown", KeyCode::DownArrow}, {"dpleft", KeyCode::LeftArrow},
                 {"dpright", KeyCode::RightArrow}, {"a", KeyCode::Space},        {"b", KeyCode::Escape},
                 {"start", KeyCode::Return},     {"x", KeyCode::R},              {"back", KeyCode::P},
                 {"rightshoulder", KeyCode::Tab}, {"leftshoulder", KeyCode::Tab}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bool down = false;
        Tap(c.button, down, c.code);
        EXPECT_TRUE(down);
        EXPECT_FALSE(Input::GetKey(c.code)) << "released with the button";
    }
    // The left shoulder is Shift+Tab.
    ASSERT_TRUE(engine::FeedVirtualPadButton("leftshoulder", true, error)) << error;
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::Tab));

    // Pulled out while the shoulder is held: what it held lets go.
    engine::DetachVirtualPad();
    Input::BeginFrame();
    EXPECT_EQ(engine::OpenGamePads(), before) << "the unplugging is seen";
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::Tab));

    // And plugged in again, it works again.
    ASSERT_TRUE(engine::AttachVirtualPad(error)) << error;
    EXPECT_EQ(engine::OpenGamePads(), before + 1);
    bool down = false;
    Tap("a", down, KeyCode::Space);
    EXPECT_TRUE(down);
    engine::DetachVirtualPad();
    EXPECT_EQ(engine::OpenGamePads(), before);
}

TEST(GamePadsTest, ButtonNamesAreSdlsAndAnUnknownOneIsRefused) {
    EXPECT_TRUE(engine::IsPadButtonName("a"));
    EXPECT_TRUE(engine::IsPadButtonName("dpup"));
    EXPECT_TRUE(engine::IsPadButtonName("leftshoulder"));
    EXPECT_FALSE(engine::IsPadButtonName("jump"));
    EXPECT_FALSE(engine::IsPadButtonName(""));
    std::string error;
    EXPECT_FALSE(engine::FeedVirtualPadButton("jump", true, error));
    EXPECT_NE(error.find("jump"), std::string::npos);
}

}  // namespace
