#pragma once

#include "game/net/base_api.h"

// The server's time: GET "config/tssca", answered with {"code": 0, "data": {"ts": <Unix seconds>}}.
// Always asked of the network, never of the cache.
class ApiSynctime : public BaseAPI {
public:
    static constexpr const char* Path = "config/tssca";

    explicit ApiSynctime(engine::GameObject& sceneObject);
    void Request();
};
