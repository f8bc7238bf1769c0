#pragma once

namespace Core {
class Services;
}

// Everything the game's libraries ask of the ones above them, provided to one run's services: the flow's
// navigation, save copies and board arrival for the interface, the interface's ascension card for the
// board, the guides for the interface, the player record's level and balance for analytics, the economy's
// reward sum for the level jump and the content check for the database's start-up. The composition root
// (GameSession) calls it on every new run; what components provide while they live (the game screen,
// SyncData) they provide themselves.
void WireGame(Core::Services& services);
