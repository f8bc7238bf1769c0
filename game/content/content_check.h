#pragma once

#include <string>
#include <vector>

#include "game/content/content_error.h"

namespace Content {

// The content files the game reads from its resources folder: the soldier and enemy tables, every
// battlefield map, and the layout of every level the campaign reaches (1 to LevelManager::MaxLevel).
ContentErrors CheckResources();

// The reason a start stops for these errors: how many there are, where, and the first of them one a line;
// empty when there are none.
std::string Report(const ContentErrors& errors);

// The resource files CheckResources reads (paths in the resources folder), in the order it reads them.
std::vector<std::string> CheckedFiles();
// CheckResources told as Report tells it: what the start-up runs before it opens or imports anything.
// Skipped (no errors) when the same binary found nothing in the same files before (CheckedContent).
std::string CheckResourcesReport();

}  // namespace Content
