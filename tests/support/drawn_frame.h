#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"

namespace mf::test {

// The next frame as the backend draws it: a screenshot asked for, `step` running the frame (the
// platform's events taken in first), the picture read back from `file`.
inline engine::RgbaImage DrawnFrame(engine::Backend& backend, const std::filesystem::path& file,
                                    const std::function<void()>& step) {
    backend.RequestScreenshot(file);
    backend.PumpEvents();
    step();
    EXPECT_EQ(backend.screenshotError(), "");
    engine::RgbaImage img;
    std::string error;
    EXPECT_TRUE(engine::ReadPng(file, img, error)) << error;
    return img;
}

}  // namespace mf::test
