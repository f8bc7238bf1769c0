#pragma once

#include <string>

#include "engine/core/component.h"

// A screen that is not a dialog but takes the keys as one does while it shows (the launcher's recovery
// screen): with no dialog open, the focus ring goes over its buttons, starting on `defaultFocus`.
class KeyedScreen : public engine::Component {
public:
    std::string defaultFocus;
};
