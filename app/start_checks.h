#pragma once

#include <filesystem>
#include <string>

// What must hold before any mode starts the game: a resources folder with every piece a start loads, and a
// data folder to keep the progress in (made when it is missing). Only that the pieces are there: their
// content is checked as it loads. Returns why the game cannot start, for standard error; empty when it can.
std::string StartProblem(const std::filesystem::path& resources, const std::filesystem::path& dataFolder);
