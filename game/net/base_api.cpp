/*
 * Answers one built request from the cache or the network. SendRequest looks in the cache first
 * and otherwise hands the builder to an HttpClient, whose callbacks lead back into OnHttpError or
 * OnHttpSuccess. OnHttpSuccess puts the body through a row of checks, and each check that fails
 * ends in Fail. cacheKey_, set when SendRequest begins, links the lookup, the later save and the
 * clearing of an unreadable answer.
 */
#include "game/net/base_api.h"

#include "engine/core/log.h"
#include "game/core/reg.h"
#include "game/foundation/drovane/zorvan_util.h"
#include "game/net/api_envelope.h"
#include "game/net/simple_cache.h"
#include "game/net/text_shifter.h"

BaseAPI::BaseAPI(engine::GameObject& object) : sceneObject(&object) {}

std::string BaseAPI::GetCacheFileName(const HttpClientBuilder& builder) {
    return Drovane::ZorvanUtil::Md5Sum(builder.Build(true));
}

bool BaseAPI::ClearCache(const HttpClientBuilder& builder) {
    return SimpleCache::Instance()->ClearCache(GetCacheFileName(builder));
}

void BaseAPI::SendRequest(HttpClientBuilder builder) {
    // Taken while the builder is still whole: it is moved into the client below, and OnHttpSuccess
    // needs the key again.
    cacheKey_ = GetCacheFileName(builder);
    if (IsSaveCache && !ForceRequest) {
        if (std::optional<std::string> cached = SimpleCache::Instance()->ReadCache(cacheKey_)) {
            engine::Log::Info("CacheRestore>>>>>>>" + *cached);
            if (OnCacheRestore) OnCacheRestore(*cached);
            return;
        }
    }
    if (!sceneObject) {
        engine::Log::Warning("an API request is not sent: the object it would run on is gone");
        return;
    }
    const std::string basicInfo = Core::Reg::PlatformAPI().GetHttpHeader();
    if (!basicInfo.empty()) builder.Header(BasicInfoHeader, basicInfo);

    HttpClient* client = HttpClient::Create(*sceneObject, std::move(builder));
    httpClient = client;
    // The client's callbacks hold the API, so it lives until its answer has been handled (or the client is
    // destroyed with its object).
    std::shared_ptr<BaseAPI> self = shared_from_this();
    // HttpClient::Complete sets ErrorMsg and Data before it calls these, so they can read them
    // straight from the client.
    client->OnError = [self, client] { self->OnHttpError(client->ErrorMsg); };
    client->OnSuccess = [self, client] { self->OnHttpSuccess(client->Data.value_or("")); };
    client->OnPost = [self] {
        if (self->OnPost) self->OnPost();
    };
    client->IsEncode = IsBase64Encoded;
    client->Request();
}

void BaseAPI::OnHttpError(const std::string& errorText) {
    engine::Log::Warning("Error>>>>>>>" + errorText);
    Fail(errorText, 0);
}

void BaseAPI::OnHttpSuccess(const std::string& body) {
    if (body.empty()) {
        Fail("Data is empty!", 0);
        return;
    }
    const std::string json = IsEncrypted ? TextShifter::eud(body) : body;
    if (json.empty()) {
        // Code 1 sets an answer that cannot be decoded apart from the other failures found here,
        // which report 0; a server error brings its own code.
        Fail("encode fail", 1);
        return;
    }
    const ApiEnvelope envelope = ApiEnvelope::Parse(json);
    if (envelope.kind == ApiEnvelope::Kind::Unreadable) {
        SimpleCache::Instance()->ClearCache(cacheKey_);
        Fail("Parse error", 0);
        Core::Reg::PlatformAPI().ReportEvent("api", "parse error", "");
        return;
    }
    if (envelope.kind == ApiEnvelope::Kind::ServerError) {
        Fail(envelope.msg, envelope.code);
        return;
    }
    // Reached only past both envelope checks, so an error answer is not stored. The body is stored
    // as it was received, before TextShifter.
    if (IsSaveCache)
        SimpleCache::Instance()->SaveCache(cacheKey_, body,
                                           Expired > 0 ? Expired : SimpleCache::DEFAULT_CACHE_TIME);
    if (OnSuccess) OnSuccess(json);
}

void BaseAPI::Fail(const std::string& error, std::int32_t code) {
    if (OnError) OnError(error, code);
}
