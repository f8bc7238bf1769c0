#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/drawn_frame.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/white_test_sprite.h"
#include "tests/support/offscreen_backend.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::RgbaImage;
using engine::SpriteRenderer;
using engine::Vector3;

// Channel-wise closeness, with the pixel named when it fails.
::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 6) {
    const int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want (" << int(want.r)
           << ", " << int(want.g) << ", " << int(want.b) << ")";
}

// Software drawing into a hidden 200 × 200 window on SDL's offscreen driver: no display needed. The view
// is 10 × 10 world units (20 pixels each) centred on the origin, x to the right, y up.
class RenderTest : public mf::test::EngineTest {
protected:
    RenderTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        mf::test::RegisterWhiteTestSprite();
        GameObject* go = GameObject::Create("camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->backgroundColor = Color(0, 0, 1);
    }

    std::unique_ptr<engine::Backend> Open(bool keep = true, bool stretched = true) {
        engine::BackendOptions o = mf::test::OffscreenBackendOptions(200, 200);
        o.keepStillPictures = keep;
        o.keepStretchedCopies = stretched;
        std::string error;
        auto b = engine::CreateSdlBackend(o, error);
        EXPECT_TRUE(b) << error;
        if (b) b->Attach(engine());
        return b;
    }

    SpriteRenderer* Square(const std::string& name, Vector3 at, float size, Color color, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite("Atlas/TestWhite", "white");
        r->SetSize({size, size});
        r->color = color;
        r->sortingOrder = order;
        return r;
    }

    RgbaImage Frame(engine::Backend& b) {
        return mf::test::DrawnFrame(b, dataDir() / "frame.png", [this] { Step(); });
    }

    // The pixel where a world point shows (the view is fixed: 20 pixels a unit, y down in the picture).
    static Color32 At(const RgbaImage& img, float x, float y) {
        return img.At(static_cast<int>(100 + x * 20), static_cast<int>(100 - y * 20));
    }

    engine::Camera* camera = nullptr;
};

TEST_F(RenderTest, KeptStillPartsLookLikeAFullDrawAndFollowChanges) {
    std::vector<SpriteRenderer*> tiles;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            tiles.push_back(
                Square("tile", {x - 4.5f, y - 4.5f, 0}, 1, Color(0, 0.6f + 0.04f * ((x + y) % 3), 0), -10));
    SpriteRenderer* mover = Square("mover", {-3, 0, -1}, 1, Color(1, 0, 0), 0);

    auto backend = Open(true);
    ASSERT_TRUE(backend);
    for (int i = 0; i < 4; ++i) {
        mover->transform().Translate({0.5f, 0, 0});
        backend->PumpEvents();
        Step();
    }
    EXPECT_EQ(backend->stats().keptSprites, 100);  // the tiles come from the kept picture
    RgbaImage kept = Frame(*backend);
    EXPECT_TRUE(Near(At(kept, -1, 0), {255, 0, 0}));        // the mover drawn over it where it is now...
    EXPECT_TRUE(Near(At(kept, -3.2f, 0.2f), {0, 153, 0}));  // ...and not where it was

    // A still sprite that changes is seen at once.
    tiles[45]->color = Color(1, 1, 0);  // x 5, y 4: centred at (0.5, -0.5)
    RgbaImage changed = Frame(*backend);
    EXPECT_TRUE(Near(At(changed, 0.5f, -0.5f), {255, 255, 0}));

    // New pixels in the texture are uploaded and seen, in the kept picture too.
    auto* texture = engine::Texture2D::Find("TestWhite");
    texture->SetPixels(std::vector<Color32>(16, Color32(255, 0, 255, 255)));
    const RgbaImage repainted = Frame(*backend);
    EXPECT_TRUE(Near(At(repainted, 0.5f, -0.5f), {255, 0, 0}));  // yellow tint on magenta
    EXPECT_TRUE(Near(At(repainted, -3.2f, 0.2f), {0, 0, 0}));    // green tint on magenta
    texture->SetPixels(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
    Frame(*backend);
    backend.reset();

    auto plain = Open(false);
    ASSERT_TRUE(plain);
    RgbaImage full = Frame(*plain);
    EXPECT_EQ(plain->stats().keptSprites, 0);
    ASSERT_EQ(full.pixels.size(), changed.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < full.pixels.size(); ++i)
        if (!Near(full.pixels[i], changed.pixels[i], 2)) ++differing;
    EXPECT_EQ(differing, 0);
}

// Sprites shrunk and grown from a patterned atlas, tinted, translucent and reaching past the edge, and one
// growing every frame: copies from kept stretched parts must give exactly the picture SDL's own stretching
// gives, first and later frames alike, and follow new pixels in the atlas. A part is kept from its second
// use at a size on, so the growing sprite keeps none.
TEST_F(RenderTest, KeptStretchedCopiesLookExactlyLikeSdlStretching) {
    auto paint = [](int seed) {
        std::vector<Color32> px(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                px[static_cast<std::size_t>(y * 32 + x)] =
                    Color32(static_cast<std::uint8_t>((x * 8 + seed) & 255), static_cast<std::uint8_t>(y * 8),
                            static_cast<std::uint8_t>((x * y + seed * 3) & 255),
                            static_cast<std::uint8_t>((x + y) % 5 == 0 ? 0 : 90 + (x * 5) % 160));
        return px;
    };
    engine::Resources::RegisterAsset("Atlas/TestPattern", [] {
        auto atlas = std::make_unique<engine::SpriteAtlas>("TestPattern", 32, 32);
        atlas->AddSprite("left", {0, 0, 16, 32}, {0.5f, 0.5f}, 16);
        atlas->AddSprite("right", {16, 4, 13, 25}, {0.5f, 0.5f}, 16);
        return atlas;
    });
    // Made again from its source as the drawn atlases are: held by the renderer alone once uploaded.
    engine::Resources::RegisterAsset("Textures/TestPattern", [paint] {
        auto t = std::make_unique<engine::Texture2D>("TestPattern", 32, 32, paint(0));
        t->SetRedraw([paint] { return paint(0); });
        return t;
    });
    Square("ground", {0, 0, 1}, 10, Color(0.2f, 0.5f, 0.3f), -10);
    const float sizes[] = {0.7f, 1.1f, 1.9f, 2.6f, 3.3f};
    int n = 0;
    for (float size : sizes) {
        for (const char* sprite : {"left", "right"}) {
            GameObject* go = GameObject::Create("piece");
            // Five columns, two rows; the right column reaches past the picture's edge.
            const float x = -4.6f + 2.3f * static_cast<float>(n % 5);
            const float y = 3.0f - 4.0f * static_cast<float>(n / 5) - static_cast<float>(n % 2) * 0.37f;
            go->transform().SetPosition({x, y, 0});
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSprite("Atlas/TestPattern", sprite);
            r->SetSize({size, size * 1.3f});
            r->color = n % 3 == 0   ? Color(1, 1, 1)
                       : n % 3 == 1 ? Color(1, 0.8f, 0.6f, 0.5f)
                                    : Color(1, 1, 1, 0.7f);
            r->sortingOrder = n++;
        }
    }
    GameObject* growing = GameObject::Create("growing");
    growing->transform().SetPosition({0, -1.5f, 0});
    auto* grower = growing->AddComponent<SpriteRenderer>();
    grower->SetSprite("Atlas/TestPattern", "left");
    grower->sortingOrder = n;
    auto frames = [&](bool stretched) {
        auto backend = Open(false, stretched);
        std::vector<RgbaImage> out;
        if (!backend) return out;
        engine::Texture2D* pattern = engine::Texture2D::Find("TestPattern");
        std::vector<int> parts;
        auto frame = [&] {
            const float size = 1.2f + 0.15f * static_cast<float>(out.size());
            grower->SetSize({size, size * 1.3f});
            out.push_back(Frame(*backend));
            parts.push_back(backend->stats().stretchedParts);
        };
        frame();
        EXPECT_FALSE(pattern->holdsPixels());  // the stretched parts are read from the renderer's copy
        frame();                               // the second use at each size: kept from here on
        frame();                               // from what was kept
        pattern->SetPixels(paint(77));
        frame();
        frame();
        pattern->SetPixels(paint(0));
        pattern->SetRedraw([paint] { return paint(0); });
        if (stretched) {
            EXPECT_EQ(parts[0], 0);
            EXPECT_GT(parts[1], 0);
            EXPECT_EQ(parts[2], parts[1]);  // the growing sprite kept none
        } else {
            EXPECT_EQ(parts, std::vector<int>(5, 0));
        }
        return out;
    };
    const std::vector<RgbaImage> sdl = frames(false), kept = frames(true);
    ASSERT_EQ(sdl.size(), 5u);
    ASSERT_EQ(kept.size(), 5u);
    for (std::size_t f = 0; f < 5; ++f) {
        ASSERT_EQ(sdl[f].pixels.size(), kept[f].pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < sdl[f].pixels.size(); ++i)
            if (!(sdl[f].pixels[i] == kept[f].pixels[i])) ++differing;
        EXPECT_EQ(differing, 0) << "frame " << f;
    }
    int repainted = 0;
    for (std::size_t i = 0; i < kept[2].pixels.size(); ++i)
        if (!(kept[2].pixels[i] == kept[4].pixels[i])) ++repainted;
    EXPECT_GT(repainted, 500);  // the new pixels are seen
}

// An atlas is held once: after its upload only the renderer has its pixels, and a sprite cut down to its
// visible part needs none. An upload unused for long is dropped; the atlas drawn again afterwards has its
// pixels drawn again from its source, and the picture is the same.
TEST_F(RenderTest, AnAtlasIsHeldOnceAndDrawnAgainFromItsSourceAfterItsUploadWasDropped) {
    int redraws = 0;
    auto paint = [] {
        std::vector<Color32> px(16 * 16, Color32(0, 0, 0, 0));
        for (int y = 3; y < 13; ++y)
            for (int x = 5; x < 11; ++x)
                px[static_cast<std::size_t>(y * 16 + x)] = Color32(200, 120, 90, 255);
        return px;
    };
    engine::Resources::RegisterAsset("Atlas/TestOnce", [] {
        auto atlas = std::make_unique<engine::SpriteAtlas>("TestOnce", 16, 16);
        atlas->AddSprite("figure", {0, 0, 16, 16}, {0.5f, 0.5f}, 4);
        return atlas;
    });
    engine::Resources::RegisterAsset("Textures/TestOnce", [&redraws, paint] {
        auto t = std::make_unique<engine::Texture2D>("TestOnce", 16, 16, paint());
        t->SetRedraw([&redraws, paint] {
            ++redraws;
            return paint();
        });
        return t;
    });
    GameObject* go = GameObject::Create("figure");
    auto* figure = go->AddComponent<SpriteRenderer>();
    figure->SetSprite("Atlas/TestOnce", "figure");
    figure->SetSize({5, 5});

    auto backend = Open(false);
    ASSERT_TRUE(backend);
    const RgbaImage first = Frame(*backend);
    const engine::Texture2D* texture = engine::Texture2D::Find("TestOnce");
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_TRUE(Near(At(first, 0, 0), {200, 120, 90}));   // the figure's middle
    EXPECT_TRUE(Near(At(first, -2.2f, 0), {0, 0, 255}));  // its transparent side: the background
    const int uploads = backend->stats().textures;

    go->SetActive(false);
    for (int i = 0; i < 720; ++i) {
        backend->PumpEvents();
        Step();
    }
    EXPECT_EQ(backend->stats().textures, uploads - 1);  // dropped
    EXPECT_EQ(redraws, 0);

    go->SetActive(true);
    const RgbaImage again = Frame(*backend);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(texture->holdsPixels());
    ASSERT_EQ(again.pixels.size(), first.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i)
        if (!(first.pixels[i] == again.pixels[i])) ++differing;
    EXPECT_EQ(differing, 0);
}

// Sprites turned on the software renderer go through its triangles, which map a texture with 32-bit
// products of texel coordinates and areas, and truncate corners to whole texels: a big sprite from deep in an
// atlas (there the product wraps) or a small one whose edge lands a hair short of a texel boundary must still
// show only its own part of the atlas, in the interface and in the world alike.
TEST_F(RenderTest, TurnedSpritesShowOnlyTheirOwnPartOfTheAtlas) {
    // Green sprites on a magenta atlas: any red or blue on screen is the atlas around them.
    constexpr int kAtlas = 1800;
    const engine::Rect big{1400, 1300, 320, 320}, small{600, 214, 16, 16};
    engine::Resources::RegisterAsset("Atlas/TestDeep", [=] {
        auto atlas = std::make_unique<engine::SpriteAtlas>("TestDeep", kAtlas, kAtlas);
        atlas->AddSprite("big", big, {0.5f, 0.5f}, 100);
        atlas->AddSprite("small", small, {0.5f, 0.5f}, 100);
        return atlas;
    });
    engine::Resources::RegisterAsset("Textures/TestDeep", [=] {
        auto t = std::make_unique<engine::Texture2D>("TestDeep", kAtlas, kAtlas);
        std::vector<Color32> px(static_cast<std::size_t>(kAtlas) * kAtlas, Color32(255, 0, 255, 255));
        for (const engine::Rect& r : {big, small})
            for (int y = kAtlas - static_cast<int>(r.yMax()); y < kAtlas - static_cast<int>(r.y); ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                    px[static_cast<std::size_t>(y) * kAtlas + static_cast<std::size_t>(x)] =
                        Color32(0, 255, 0, 255);
        t->SetPixels(px);
        return t;
    });
    camera->backgroundColor = Color(0, 0, 0);

    auto* root = engine::RectTransform::Create("ui");
    root->gameObject().AddComponent<engine::Canvas>();
    auto* node = engine::RectTransform::Create("image", root);
    auto* image = node->gameObject().AddComponent<engine::Image>();
    GameObject* figure = GameObject::Create("figure");
    auto* sprite = figure->AddComponent<SpriteRenderer>();

    struct Case {
        const char* sprite;
        float pixels;  // on screen: the big one covers the whole 200 × 200 picture at any angle
        float degrees;
        bool world;
    };
    const Case cases[] = {
        {"big", 960, 30, false},   {"big", 960, 45, false},   {"big", 960, 200, false},
        {"big", 960, 30, true},    {"big", 960, 135, true},   {"small", 100, 30, false},
        {"small", 100, 90, false}, {"small", 100, 160, true},
    };
    auto backend = Open(false);
    ASSERT_TRUE(backend);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + (c.world ? " in the world at " : " in the interface at ") +
                     std::to_string(c.degrees) + " degrees");
        const auto turn = engine::Quaternion::Euler(0, 0, c.degrees);
        image->SetEnabled(!c.world);
        sprite->SetEnabled(c.world);
        if (c.world) {
            sprite->SetSprite("Atlas/TestDeep", c.sprite);
            sprite->SetSize({c.pixels / 20, c.pixels / 20});
            figure->transform().SetLocalRotation(turn);
        } else {
            ASSERT_TRUE(image->SetSprite("Atlas/TestDeep", c.sprite));
            node->SetSizeDelta({c.pixels, c.pixels});
            node->transform().SetLocalRotation(turn);
        }
        const RgbaImage img = Frame(*backend);
        int around = 0, uncovered = 0;
        for (const Color32& p : img.pixels) {
            if (p.r > 40 || p.b > 40) ++around;
            if (p.g < 200) ++uncovered;
        }
        EXPECT_EQ(around, 0);
        EXPECT_TRUE(Near(img.At(100, 100), {0, 255, 0}));
        if (c.pixels >= 960) {
            EXPECT_EQ(uncovered, 0);  // no cracks between the pieces it is drawn in
        }
    }
}

TEST_F(RenderTest, CameraCanvasesSortWithTheWorldAndOverlaysGoOnTop) {
    Square("left", {-2.5f, 0, 0}, 5, Color(1, 0, 0), 0);
    Square("right", {2.5f, 0, 0}, 5, Color(0, 1, 0), 10);

    auto* band = engine::RectTransform::Create("band");
    auto* canvas = band->gameObject().AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(camera);
    canvas->planeDistance = 5;
    canvas->sortingOrder = 5;
    auto* stripe = engine::RectTransform::Create("stripe", band);
    stripe->SetSizeDelta({2000, 40});  // canvas units are pixels here: a 40-pixel band across the middle
    stripe->gameObject().AddComponent<engine::Image>()->color = Color(1, 1, 1);

    auto* top = engine::RectTransform::Create("overlay");
    top->gameObject().AddComponent<engine::Canvas>();
    auto* dot = engine::RectTransform::Create("dot", top);
    dot->SetSizeDelta({20, 20});
    dot->gameObject().AddComponent<engine::Image>()->color = Color(0, 0, 0);

    auto backend = Open();
    ASSERT_TRUE(backend);
    const RgbaImage img = Frame(*backend);
    EXPECT_TRUE(Near(At(img, -2.5f, 2), {255, 0, 0}));
    EXPECT_TRUE(Near(At(img, -2.5f, 0), {255, 255, 255}));  // the canvas (order 5) over the left square (0)
    EXPECT_TRUE(Near(At(img, 2.5f, 0), {0, 255, 0}));       // the right square (10) over the canvas
    EXPECT_TRUE(Near(At(img, 0, 0), {0, 0, 0}));            // the overlay over everything
}

TEST_F(RenderTest, TextIsDrawnInsideItsRectangle) {
    auto* root = engine::RectTransform::Create("ui");
    root->gameObject().AddComponent<engine::Canvas>();
    auto* label = engine::RectTransform::Create("label", root);
    label->SetSizeDelta({160, 60});
    auto* text = label->gameObject().AddComponent<engine::Text>();
    text->text = "Wave 3";
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 1);
    camera->backgroundColor = Color(0, 0, 0);

    auto backend = Open();
    ASSERT_TRUE(backend);
    const RgbaImage img = Frame(*backend);
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const bool lit = img.At(x, y).r > 128;
            const bool in = x >= 20 && x < 180 && y >= 70 && y < 130;
            (in ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, SoundWithoutADeviceIsSilenceNotAFailure) {
    // A driver that cannot open stands for a machine without sound.
    setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
    std::string note;
    std::unique_ptr<engine::AudioDevice> device = engine::OpenMixerAudio(note);
    ASSERT_TRUE(device);
    EXPECT_NE(note.find("playing silently"), std::string::npos) << note;
    engine::AudioDevice::Install(std::move(device));

    auto clip = engine::AudioClip::Create("beep", 4410, 1, 22050);
    std::vector<float> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 50) % 2 ? 0.3f : -0.3f;
    ASSERT_TRUE(clip->SetData(samples));
    auto* source = GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(clip.get());
    source->loop = true;
    source->Play();
    source->PlayOneShot(clip.get(), 0.5f);
    Step(3);
    source->SetTime(0.05f);
    source->Pause();
    Step();
    source->UnPause();
    clip.reset();  // a clip destroyed while it sounds
    Step(3);
    source->Stop();
    Step();
    engine::AudioDevice::Install(nullptr);
}

}  // namespace
