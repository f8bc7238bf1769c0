#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

// Optional observer of a coin flight: the first arrival, every arrival (with 0), the last arrival.
struct CoinCallBack {
    CoinCallBack(std::function<void()> onBegin, std::function<void(int)> onAny, std::function<void()> onComplete)
        : onBegin(std::move(onBegin)), onAny(std::move(onAny)), onComplete(std::move(onComplete)) {}
    std::function<void()> onBegin;
    std::function<void(int)> onAny;
    std::function<void()> onComplete;
};

// A coin's turn about its upright axis, drawn by narrowing the sprite: `speed` turns a second.
class CoinSpin : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> target;
    engine::Vector2 size{1, 1};
    float speed = 1;
    // Half-turns a second at speed 1.
    static constexpr float TurnsPerSecond = 1.2f;

protected:
    void Update() override;

private:
    float phase = 0;
};

// One flying coin (or gem). A flight shows between 1 and 15 of them, whatever the amount, in three groups
// that leave 0.085 s apart; each lands about 1.3 s after it appears. Coins are only shown here: the
// balance was paid before.
class CoinCollectionAnim : public engine::Component {
public:
    static constexpr int minCount = 1;
    static constexpr int maxCount = 15;
    static constexpr int DefaultSortingOrder = 12;
    static constexpr const char* CoinTemplate = "UI/CoinCollection";
    static constexpr const char* GemTemplate = "UI/GemCollection";

    engine::Ref<engine::SpriteRenderer> _coinSprite;
    engine::Sequence sequence;
    std::function<void()> RecycleEvent;

    // The coins a flight of `totalCount` shows.
    static int FlightSize(int totalCount);
    // The group (0, 1, 2, …) coin `index` of a flight of `count` coins leaves with.
    static int GroupOf(int index, int count);

    // A flight of several coins from `from` to `to` (points in the interface camera's world).
    static engine::Sequence Show(bool isCoin, int totalCount, engine::Vector3 from, engine::Vector3 to,
                                 const CoinCallBack* coinCallBack = nullptr);
    // One coin of group `coinIndex`; `onComplete` runs when it lands. Null without the coin template.
    static CoinCollectionAnim* Show(bool isCoin, engine::Vector3 from, engine::Vector3 to, int coinIndex,
                                    std::function<void()> onComplete = {});
    void PlayAnim(engine::Vector3 from, engine::Vector3 to, int i, float posIndex, std::function<void()> coinCallBack,
                  bool isCoin);
    // A random drift: x between 0.2 and 1.2, y between 0.1 and 0.5, each either way.
    static void GetShiftingPos(engine::Vector3& shift);

    // Builds the coin and gem templates.
    static void RegisterTemplates();

protected:
    void OnDestroy() override;
};
