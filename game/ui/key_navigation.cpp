/*
 * Decides each frame which part of the interface owns the keyboard and turns key presses into
 * focus ring steps, board cursor moves or button clicks. Update asks KeyedRoot for the owner; when
 * it or its first choice changes, the ring is handed over and the frame ends, otherwise RingKeys
 * or HomeKeys reads the input and the ring refreshes. The instance that woke last is published in
 * two file-level pointers, through which the static FocusedName reads its ring.
 */
#include "game/ui/key_navigation.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/board/board_cursor.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/keyed_screen.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/widgets/animated_button.h"

using engine::Input;
using engine::KeyCode;

namespace {
// Set together in Awake and cleared together in OnDestroy. The ring pointer is a raw one into the
// component, so it must not outlive it.
engine::Ref<KeyNavigation> current;
engine::FocusRing* currentRing = nullptr;

bool Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); }
bool Shift() { return Held(KeyCode::LeftShift, KeyCode::RightShift); }
bool Alt() { return Held(KeyCode::LeftAlt, KeyCode::RightAlt); }
// Enter alone: Alt+Enter is the full screen's.
bool EnterPressed() { return Input::GetKeyDown(KeyCode::Return) && !Alt(); }

// The top dialog that takes keys, or null.
Dialogs::Dialog* KeyedDialog() {
    // Walked from the back, so the dialog opened last wins and those that take no keys are stepped
    // over.
    const auto& open = Dialogs::Dialog::dialogs();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Dialogs::Dialog* d = it->get(); d && d->TakesKeys()) return d;
    return nullptr;
}

// Chosen by the battle state, not by which panel is active; null when the screen has no child of
// that name.
engine::GameObject* ShownPanel(GameUI& ui) {
    engine::Transform* panel = ui.transform().Find(ui.InBattle() ? "GamePanel" : "HomePanel");
    return panel ? &panel->gameObject() : nullptr;
}

// A shortcut obeys the same test as the ring: a null button, or one that cannot take focus now, is
// left alone.
void Click(AnimatedButton* button) {
    if (button && button->CanTakeFocus()) engine::FocusRing::Click(*button);
}
}  // namespace

void KeyNavigation::Awake() {
    current = this;
    currentRing = &ring_;
}

void KeyNavigation::OnDestroy() {
    // A newer instance may have taken over already; clearing then would cut FocusedName off from
    // the live ring.
    if (current.get() != this) return;
    current = nullptr;
    currentRing = nullptr;
}

std::string KeyNavigation::FocusedName() {
    if (!current || !currentRing || !currentRing->visible()) return {};
    engine::Component* focused = currentRing->focused();
    return focused ? focused->gameObject().name() : std::string();
}

engine::GameObject* KeyNavigation::KeyedRoot(std::string& defaultFocus, bool& ringShown) const {
    ringShown = true;
    // A playing video outranks even an open dialog, and names no first choice.
    if (AndroidAdBridge::IsVideoPlaying()) return engine::SceneManager::Find(VideoCoverName);
    if (Dialogs::Dialog* dialog = KeyedDialog()) {
        defaultFocus = dialog->DefaultFocus();
        return &dialog->gameObject();
    }
    for (KeyedScreen* screen : engine::SceneManager::FindObjectsOfType<KeyedScreen>()) {
        defaultFocus = screen->defaultFocus;
        return &screen->gameObject();
    }
    // The game screen's panels start with the ring hidden; Tab brings it up in HomeKeys.
    ringShown = false;
    GameUI* ui = GameUI::InstanceIfAlive();
    return ui ? ShownPanel(*ui) : nullptr;
}

void KeyNavigation::Update() {
    std::string defaultFocus;
    bool ringShown = false;
    engine::GameObject* root = KeyedRoot(defaultFocus, ringShown);
    // A screen that moves on to another stage of itself names another first choice: taken as new.
    if (root != ring_.root() || defaultFocus != rootFocus_) {
        // Remembered before the return below; otherwise each frame would count as a change and no
        // key would ever be handled.
        rootFocus_ = defaultFocus;
        // The board cursor is the home screen's: whatever covers it or leaves it puts a carried stack back.
        const GameUI* ui = GameUI::InstanceIfAlive();
        const bool home = !ringShown && ui && !ui->InBattle();
        if (Game::BoardCursor* cursor = Game::BoardCursor::Current(); cursor && !home) cursor->Hide();
        ring_.SetRoot(root, defaultFocus);
        ring_.SetVisible(ringShown);
        return;
    }
    if (!root) return;
    if (ringShown) {
        RingKeys();
    } else {
        HomeKeys();
    }
    ring_.Refresh();
}

void KeyNavigation::RingKeys() {
    if (Input::GetKeyDown(KeyCode::Tab)) ring_.Step(Shift() ? -1 : 1);
    using Direction = engine::FocusRing::Direction;
    if (Input::GetKeyDown(KeyCode::UpArrow)) ring_.Move(Direction::Up);
    if (Input::GetKeyDown(KeyCode::DownArrow)) ring_.Move(Direction::Down);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) ring_.Move(Direction::Left);
    if (Input::GetKeyDown(KeyCode::RightArrow)) ring_.Move(Direction::Right);
    if (EnterPressed() || Input::GetKeyDown(KeyCode::Space)) ring_.Press();
}

// Serves the battle panel too. The order matters: Tab and Enter are shared, then battle takes only
// Space, and what follows is for the home board.
void KeyNavigation::HomeKeys() {
    GameUI* ui = GameUI::InstanceIfAlive();
    if (!ui) return;
    if (Input::GetKeyDown(KeyCode::Tab)) {
        if (ring_.visible()) {
            ring_.Step(Shift() ? -1 : 1);
        } else {
            // The first Tab only reveals the ring; stepping starts with the second.
            ring_.SetVisible(true);
        }
    }
    if (EnterPressed()) {
        if (ring_.visible()) {
            ring_.Press();
        } else if (!ui->InBattle()) {
            Click(ui->playButton.get());
        }
        return;
    }
    if (ui->InBattle()) {
        // P is PauseKeys'; Space pauses too, and presses in the pause once it shows.
        if (Input::GetKeyDown(KeyCode::Space)) Dialogs::PauseDialog::Toggle(true);
        return;
    }
    if (Input::GetKeyDown(KeyCode::R)) Click(ui->recruitEntry.get());
    Game::BoardCursor* cursor = Game::BoardCursor::Current();
    if (!cursor) return;
    using Direction = Game::BoardCursor::Direction;
    const struct {
        KeyCode key;
        Direction direction;
    } arrows[] = {{KeyCode::UpArrow, Direction::Up},
                  {KeyCode::DownArrow, Direction::Down},
                  {KeyCode::LeftArrow, Direction::Left},
                  {KeyCode::RightArrow, Direction::Right}};
    for (const auto& a : arrows)
        if (Input::GetKeyDown(a.key)) {
            // Hiding the ring also gives Enter back to the battle button.
            ring_.SetVisible(false);
            cursor->Move(a.direction);
        }
    // Space goes to the board cursor even while the ring shows; here the ring is pressed by Enter
    // only.
    if (Input::GetKeyDown(KeyCode::Space)) {
        ring_.SetVisible(false);
        cursor->PickUpOrDrop();
    }
}
