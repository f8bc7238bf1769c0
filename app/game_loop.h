#pragma once

#include <filesystem>

#include "app/command_line.h"

// Sets the game up as the command line asks and runs its frame loop; returns the process exit code.
int RunGame(const CommandLine& options, const std::filesystem::path& executable);
