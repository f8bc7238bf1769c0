#pragma once

#include "engine/ui/rect_transform.h"

namespace Dialogs {

// A moment's centrepiece in `group`: slowly turning light rays (`raysSize` across) behind the trophy
// (`trophySize`), both centred `y` above the group's middle; the trophy, which the entrance pops in.
engine::RectTransform* BuildMomentTrophy(engine::RectTransform* group, float y, float raysSize, float trophySize);

}  // namespace Dialogs
