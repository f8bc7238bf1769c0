#pragma once

namespace Guides {

// The guide dialogs' templates ("Dialogs/CommonGuideDialog", "Dialogs/DragGuideDialog").
class GuideTemplates {
public:
    static void Register();
};

}  // namespace Guides
