/*
 * Sets both cache flags at construction, so they hold before Request can send.
 */
#include "game/net/api_synctime.h"

ApiSynctime::ApiSynctime(engine::GameObject& object) : BaseAPI(object) {
    IsSaveCache = false;
    ForceRequest = true;
}

void ApiSynctime::Request() {
    SendRequest(HttpClientBuilder().Path(Path).ContentType("application/json"));
}
