#pragma once

#include <string>

#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "game/platform/ads/ad_view_id.h"

class RewardVideoAdButton;

// A rewarded-video button in the house style: a yellow button with the video icon (a turning spinner in its
// place while the video loads) and a label filled from the language table by `labelKey`.
RewardVideoAdButton* BuildRewardVideoButton(const std::string& name, engine::RectTransform* parent,
                                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                            AdViewId viewId, const std::string& labelKey,
                                            const std::string& labelFallback);
