#pragma once

// Registers the game screen's templates (see InterfaceContent).
struct GameScreenTemplates {
    static void Register();
};
