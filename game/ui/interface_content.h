#pragma once

// The interface's templates: the dialogs ("Dialogs/" + name), the game screen ("UI/GameScreen", holding
// the home panel "HomePanel" and the battle panel "GamePanel" under one `GameUI`), the pieces the screens
// copy (level nodes, boss tags, reward items, cards, coins and kill popups), the "UI" sorting layer and
// the asset "Asset/MiscAssetLoader". Registering twice changes nothing.
struct InterfaceContent {
    static constexpr const char* GameScreen = "UI/GameScreen";
    static constexpr const char* BossTag = "UI/BossTag";
    static constexpr const char* TopInfoStar = "UI/TopInfoStar";
    static void Register();
};
