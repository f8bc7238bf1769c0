/*
 * Finds or adds the object's RectTransform on request; Awake discards the result, needing only
 * that the transform exists.
 */
#include "engine/ui/ui_component.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& UIComponent::rectTransform() const {
    GameObject& go = gameObject();
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

void UIComponent::Awake() {
    rectTransform();
}

}  // namespace engine
