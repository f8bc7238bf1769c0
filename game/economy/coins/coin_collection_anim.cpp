/*
 * Flies coins or gems across the interface toward a target point, purely as display.
 * RegisterTemplates must have run first, because each coin is instantiated from a registered
 * template whose root holds the animation and whose child holds the sprite and its spin. The
 * flight overload of Show works out how many coins to launch and staggers them on one sequence;
 * each launch calls the single-coin overload, which hands over to PlayAnim. Every coin then runs
 * its own sequence, reports its landing through a callback and destroys itself. The coins of a
 * flight share one arrival counter, which decides which observer callback runs.
 */
#include "game/economy/coins/coin_collection_anim.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game/state/prefs/game_options.h"

namespace {
// Interface objects live on the engine's "UI" layer, which only the interface camera draws.
constexpr int kUiLayer = 5;
constexpr float kCoinSize = 0.96f;
// In front of nothing and behind nothing: coins sort by their sorting order above the interface.
constexpr float kSpriteDepth = 100;

void BuildCoin(engine::GameObject& root, const char* spriteName) {
    root.SetLayer(kUiLayer);
    auto* anim = root.AddComponent<CoinCollectionAnim>();
    engine::GameObject* spriteObject = engine::GameObject::Create("Sprite", &root.transform());
    spriteObject->SetLayer(kUiLayer);
    auto* renderer = spriteObject->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite("Atlas/UI", spriteName);
    renderer->SetSize({kCoinSize, kCoinSize});
    renderer->sortingLayerName = "UI";
    renderer->sortingOrder = CoinCollectionAnim::DefaultSortingOrder;
    auto* spin = spriteObject->AddComponent<CoinSpin>();
    spin->target = renderer;
    // Must match the renderer's size, since CoinSpin rewrites that size from this value on every
    // update.
    spin->size = {kCoinSize, kCoinSize};
    anim->_coinSprite = renderer;
}
}  // namespace

void CoinSpin::Update() {
    engine::SpriteRenderer* r = target.get();
    if (!r) return;
    // Phase is in radians, and half a turn (pi) brings the sprite back to full width. At speed 4
    // that is 4.8 half-turns a second.
    phase += engine::Time::deltaTime() * speed * TurnsPerSecond * 3.14159265f;
    // Never quite edge-on, so a coin never vanishes mid-flight.
    const float width = std::max(0.15f, std::fabs(std::cos(phase)));
    r->SetSize({size.x * width, size.y});
}

void CoinCollectionAnim::RegisterTemplates() {
    engine::Resources::RegisterPrefab(CoinTemplate, [](engine::GameObject& root) { BuildCoin(root, "Coin"); });
    engine::Resources::RegisterPrefab(GemTemplate, [](engine::GameObject& root) { BuildCoin(root, "Gem"); });
}

// An amount of 0 or less still gives one coin, and 200 gives 15.
int CoinCollectionAnim::FlightSize(int totalCount) { return std::clamp(totalCount, minCount, maxCount); }

// The divisor is at least 1, so counts below 3 don't divide by zero. With 15 coins, 15 / 3 = 5
// puts indexes 0 to 4 in group 0 and 10 to 14 in group 2; with 5 coins the divisor is 1, so each
// coin is its own group, 0 to 4.
int CoinCollectionAnim::GroupOf(int index, int count) { return index / std::max(1, count / 3); }

engine::Sequence CoinCollectionAnim::Show(bool isCoin, int totalCount, engine::Vector3 from, engine::Vector3 to,
                                          const CoinCallBack* coinCallBack) {
    const int n = FlightSize(totalCount);
    struct Flight {
        int arrived = 0;
        std::shared_ptr<CoinCallBack> callBack;
    };
    // Shared by the landing callbacks of all coins, which run long after this function has
    // returned; the observer is copied for the same reason, so the caller's object may be gone by
    // then.
    auto flight = std::make_shared<Flight>();
    if (coinCallBack) flight->callBack = std::make_shared<CoinCallBack>(*coinCallBack);
    auto arrive = [flight, n] {
        ++flight->arrived;
        CoinCallBack* cb = flight->callBack.get();
        if (!cb) return;
        if (flight->arrived == 1) {
            if (cb->onBegin) cb->onBegin();
        } else if (flight->arrived == n) {
            if (cb->onComplete) cb->onComplete();
        }
        if (cb->onAny) cb->onAny(0);
    };
    engine::Sequence seq = engine::Tweens::NewSequence();
    for (int i = 0; i < n; ++i) {
        // This stagger adds to the group delay in PlayAnim: the last of 15 coins launches at 1.4
        // s, waits 0.17 s for group 2 and lands 1.3 s later, at about 2.87 s.
        seq.InsertCallback(0.1f * static_cast<float>(i), [=] {
            const engine::Vector3 start(from.x + engine::Random::Range(-1.0f, 1.0f),
                                        from.y + engine::Random::Range(-0.25f, 0.25f), 0);
            Show(isCoin, start, to, GroupOf(i, n), arrive);
        });
    }
    // Holds only the launches; coins already flying run on their own sequences.
    return seq;
}

CoinCollectionAnim* CoinCollectionAnim::Show(bool isCoin, engine::Vector3 from, engine::Vector3 to, int coinIndex,
                                             std::function<void()> onComplete) {
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(isCoin ? CoinTemplate : GemTemplate);
    if (!prefab) return nullptr;
    engine::GameObject* coin = engine::Instantiate(*prefab);
    coin->transform().SetPosition(from);
    auto* anim = coin->GetComponent<CoinCollectionAnim>();
    anim->PlayAnim(from, to, coinIndex, 0, std::move(onComplete), isCoin);
    return anim;
}

void CoinCollectionAnim::GetShiftingPos(engine::Vector3& shift) {
    const float x = engine::Random::Range(0.2f, 1.2f);
    const float y = engine::Random::Range(0.1f, 0.5f);
    shift = {engine::Random::value() < 0.5f ? -x : x, engine::Random::value() < 0.5f ? -y : y, 0};
}

void CoinCollectionAnim::PlayAnim(engine::Vector3 from, engine::Vector3 to, int i, float, std::function<void()> coinCallBack,
                                  bool) {
    engine::SpriteRenderer* sprite = _coinSprite.get();
    if (!sprite) return;
    engine::Transform& st = sprite->transform();
    auto* spin = sprite->GetComponent<CoinSpin>();
    if (spin) spin->speed = 4;
    st.SetPosition({from.x + engine::Random::Range(-0.1f, 0.1f), from.y + 1 + engine::Random::Range(-0.1f, 0.1f),
                    kSpriteDepth});
    // Invisible until the tweens at t1 begin, so a coin of a later group doesn't show while it
    // waits.
    st.SetLocalScale({0, 0, 0});
    sprite->color.a = 0;
    engine::Vector3 drift;
    GetShiftingPos(drift);

    // Group 2 gives t0 = 0.17 and t1 = 0.085: it appears at 0.085 s, drifts from 0.385 to 0.885 s,
    // heads for the target at 0.97 s and lands at 1.47 s.
    const float t0 = static_cast<float>(i) * 0.085f;
    const float t1 = t0 * 0.5f;
    engine::Ref<CoinCollectionAnim> self(this);
    // The callback runs first and may destroy the coin, so the reference is checked again before
    // the coin is touched.
    auto land = [self, coinCallBack = std::move(coinCallBack)] {
        if (coinCallBack) coinCallBack();
        if (CoinCollectionAnim* a = self.get()) {
            if (a->RecycleEvent) a->RecycleEvent();
            // The whole coin goes, not only its sprite: an empty holder per coin would pile up.
            engine::Destroy(&a->gameObject());
        }
    };
    sequence = engine::Tweens::NewSequence();
    if (GameOptions::Instance()->IsReducedMotion()) {
        // Reduced motion: no flight; the coin shows at the counter for a moment and lands there.
        st.SetPosition(to);
        st.SetLocalScale({0.8f, 0.8f, 0.8f});
        sequence.Insert(t1 * 0.5f, engine::Tweens::DOFade(*sprite, 1.0f, 0.15f));
        sequence.InsertCallback(t1 * 0.5f + 0.25f, std::move(land));
        sequence.SetLink(this);
        return;
    }
    sequence.Insert(t1, engine::Tweens::DOScale(st, 0.8f, 0.5f));
    sequence.Insert(t1, engine::Tweens::DOFade(*sprite, 1.0f, 0.7f));
    if (spin)
        sequence.Insert(t0, engine::Tweens::To([spin] { return spin->speed; }, [spin](float v) { spin->speed = v; },
                                               1.0f, 1.0f));
    // Ends at t1 + 0.8, never later than the start of the next move at t0 + 0.8, so the two don't
    // pull the position at once.
    sequence.Insert(t1 + 0.3f, engine::Tweens::DOLocalMove(st, drift, 0.5f).SetRelative().SetEase(engine::Ease::Linear));
    sequence.Insert(t0 + 0.8f, engine::Tweens::DOMove(st, to, 0.5f));
    sequence.InsertCallback(t0 + 1.3f, std::move(land));
    sequence.SetLink(this);
}

// The tweens hold the sprite's transform and the spin by plain reference or pointer, so they must
// stop when the coin goes.
void CoinCollectionAnim::OnDestroy() { sequence.Kill(); }
