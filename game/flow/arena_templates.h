#pragma once

// The arena scenery of the chapters ("GameArena/PlainOfWar", "GameArena/FrostGarden", "GameArena/Desert"):
// the wide ground around the battlefield, so a wider screen never sees its edge, and the arena's weather.
struct ArenaTemplates {
    static constexpr const char* Arenas[] = {"PlainOfWar", "FrostGarden", "Desert"};
    static void Register();
};
