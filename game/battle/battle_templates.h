#pragma once

// The projectile and effect templates ("Prefabs/Bullets/<name>", "Prefabs/Effects/<name>") and the asset
// singletons that hold them ("Asset/BulletGenerator", "Asset/EffectCacheAsset", "Asset/SpriteAssetLoader").
namespace BattleTemplates {

inline constexpr const char* BulletFolder = "Prefabs/Bullets/";
inline constexpr const char* EffectFolder = "Prefabs/Effects/";
inline constexpr const char* CollectSoldierEffect = "collect_soldier_effect";

void Register();

}  // namespace BattleTemplates
