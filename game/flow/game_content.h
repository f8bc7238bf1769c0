#pragma once

// Registers the game's scenes, templates and assets with the engine, and its start-up hook. The application
// calls it once before the engine boots; registrations are code and survive a restart in the same process.
void RegisterGameContent();
