#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class AnimatedButton;

// Building blocks of the game's layouts, in the house style: sprites of the interface atlas (sliced by
// their borders where they have them), bold white text with a deep ink outline, springy buttons.
namespace UiKit {

inline constexpr const char* Atlas = "Atlas/UI";
// The deep violet ink every outline uses.
engine::Color Ink(float alpha = 0.85f);

// An interface object under `parent`, anchored at `anchor` (both corners) at `position` with `size`.
engine::RectTransform* Node(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// An interface object covering its parent.
engine::RectTransform* Fill(const std::string& name, engine::RectTransform* parent);
// A sprite of the interface atlas on `node`; sliced sprites stretch by their border.
engine::Image* Sprite(engine::RectTransform* node, const std::string& sprite, bool sliced = false,
                      engine::Color tint = engine::Color::white());
engine::Image* SpriteNode(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& sprite,
                          bool sliced = false, engine::Color tint = engine::Color::white());
// A plain colour over the node.
engine::Image* Plain(engine::RectTransform* node, engine::Color color);
// The smallest size a label shrinks to (design units: 13 pixels in a 540 × 960 window).
inline constexpr int MinTextSize = 26;
// Text over the whole of `node`'s rectangle (a child named "Text"), outlined unless `outline` is 0. It
// shrinks to fit the box when it has to, to 70% of `size` at the least (never below MinTextSize).
engine::Text* Label(engine::RectTransform* node, const std::string& text, int size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::white(), float outline = 3, const std::string& name = "Text");
// The same text filled from the language table by `key` (the layout's text stays when the key is missing).
engine::Text* LocalizedLabel(engine::RectTransform* node, const std::string& key, const std::string& fallback,
                             int size, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                             engine::Color color = engine::Color::white(), float outline = 3,
                             const std::string& name = "Text");
// A button on a sliced sprite; its image takes the touches.
AnimatedButton* Button(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const std::string& sprite);

}  // namespace UiKit
