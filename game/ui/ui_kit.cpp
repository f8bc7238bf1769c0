/*
 * Builds interface objects in code, each function layered on simpler ones. Node and Fill make bare
 * rectangles; Sprite, Plain and Label put a graphic on one; SpriteNode, LocalizedLabel and Button
 * combine these into finished pieces. Graphics start with touches off, so a picture or text laid
 * over a button does not take its taps, and Button turns them on for its own image. Nothing is
 * kept between calls: the caller gets the new component and may adjust it.
 */
#include "game/ui/ui_kit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/widgets/animated_button.h"

namespace UiKit {

engine::Color Ink(float alpha) { return engine::Color(0.16f, 0.09f, 0.30f, alpha); }

engine::RectTransform* Node(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    // With both anchor corners on one point, the size delta is the element's full size and does
    // not follow the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::RectTransform* Fill(const std::string& name, engine::RectTransform* parent) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

engine::Image* Sprite(engine::RectTransform* node, const std::string& sprite, bool sliced, engine::Color tint) {
    auto* img = node->gameObject().AddComponent<engine::Image>();
    img->SetSprite(Atlas, sprite);
    img->type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    // A sliced sprite has to fill whatever box it is given; a simple one keeps its proportions
    // inside the box.
    img->preserveAspect = !sliced;
    img->color = tint;
    img->raycastTarget = false;
    return img;
}

engine::Image* SpriteNode(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& sprite, bool sliced,
                          engine::Color tint) {
    return Sprite(Node(name, parent, anchor, position, size), sprite, sliced, tint);
}

engine::Image* Plain(engine::RectTransform* node, engine::Color color) {
    auto* img = node->gameObject().AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

engine::Text* Label(engine::RectTransform* node, const std::string& text, int size, engine::TextAnchor align,
                    engine::Color color, float outline, const std::string& name) {
    auto* rt = Fill(name, node);
    auto* t = rt->gameObject().AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    // A text that does not fit its box at its size (a long file name, another language) shrinks, down to
    // a size still read at a glance on the smallest screen, rather than breaking a word or spilling over.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = size;
    // Whole-number arithmetic: size 60 may shrink to 42, while size 36 gives 25 and is held at 26.
    // The outer min keeps the lower bound from passing the upper one, so a label of size 20 stays
    // at 20.
    t->resizeTextMinSize = std::min(size, std::max(MinTextSize, size * 7 / 10));
    t->fontStyle = engine::FontStyle::Bold;
    t->alignment = align;
    t->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    t->color = color;
    t->raycastTarget = false;
    if (outline > 0) {
        auto* o = rt->gameObject().AddComponent<engine::Outline>();
        o->effectColor = Ink();
        o->effectDistance = {outline, -outline};
    }
    return t;
}

engine::Text* LocalizedLabel(engine::RectTransform* node, const std::string& key, const std::string& fallback,
                             int size, engine::TextAnchor align, engine::Color color, float outline,
                             const std::string& name) {
    engine::Text* t = Label(node, fallback, size, align, color, outline, name);
    // Sits on the text's own object, over the fallback that Label has already written.
    t->gameObject().AddComponent<LocalizedText>()->localizedKey = key;
    return t;
}

AnimatedButton* Button(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const std::string& sprite) {
    engine::Image* img = SpriteNode(name, parent, anchor, position, size, sprite, true);
    // Sprite switched touches off; without this the button would get no pointer events through its
    // image.
    img->raycastTarget = true;
    return img->gameObject().AddComponent<AnimatedButton>();
}

}  // namespace UiKit
