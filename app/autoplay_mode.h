#pragma once

#include "app/command_line.h"

// `--autoplay`: plays the campaign (or `--levels A-B`) without a window and prints a table per level, or
// one JSON object per level with `--json`. Exit code 0 when every level was won, 1 at a wall or when the
// game could not be driven, 2 for an unknown strategy.
int RunAutoplayMode(const CommandLine& options);
