#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {

class Component;
class GameObject;

// Keyboard and pad focus over the buttons of one part of the interface (a dialog, a screen's panel): the
// elements under a root that a player could click now (IFocusable: buttons and switches, active and
// interactable), in reading order on the screen (rows from the top, left to right inside a row). The focused one wears a ring of four bars laid
// over its edges; pressing it raises a click from code, so whatever takes over a button's click (a guide)
// sees it as it sees a tap. Nothing here knows which buttons exist: a new dialog gets focus for free.
class FocusRing {
public:
    enum class Direction { Up, Down, Left, Right };
    static constexpr int SettleFrames = 30;

    ~FocusRing();

    // The buttons of `root` a player can press, in reading order.
    static std::vector<Component*> Focusables(GameObject& root);

    // Works on `root` from now on; a new root, or the same one naming another `preferred` (a screen moved on
    // to another stage of itself), takes the button named `preferred` (else the first). Until the
    // player moves the focus the preferred one is looked for again each frame, so a main button that becomes
    // pressable only after the dialog's entrance (a video offer still loading, a card's button fading in)
    // still gets it; without one, the first is chosen again over the entrance's frames (SettleFrames), when
    // the pop-in has the buttons on top of one another. The ring shows only when `visible` (a screen may
    // keep its focus hidden until the player asks).
    void SetRoot(GameObject* root, std::string_view preferred);
    GameObject* root() const { return root_.get(); }
    void SetVisible(bool visible);
    bool visible() const { return visible_; }

    // The next (+1) or previous (−1) button in reading order, wrapping round.
    void Step(int by);
    // The nearest button in that direction on the screen; in reading order when none lies that way.
    void Move(Direction direction);
    // Clicks the focused button; false when there is none.
    bool Press();
    // A press, a release and a click raised on the button, as a tap would deliver them.
    static void Click(Component& element);
    // The focused button, kept on a button that is still pressable (else the first one).
    Component* focused();

    // Where the ring goes (and which buttons count) is looked at every frame: call once a frame.
    void Refresh();

private:
    void Focus(Component* element);
    void PlaceRing();
    void DropRing();
    Ref<GameObject> root_;
    Ref<Component> focused_;
    Ref<GameObject> ring_;
    Component* Preferred() const;
    std::string preferred_;
    bool moved_ = false;
    int settle_ = 0;
    bool visible_ = false;
};

// An interface element's middle on the screen, in pixels from the bottom left, as drawn.
Vector2 ScreenMiddle(const Component& element);

}  // namespace engine
