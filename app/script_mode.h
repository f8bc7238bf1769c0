#pragma once

#include "app/command_line.h"

// `--script FILE`: runs the play script on the real game at fixed frames, without a window. Exit code 0
// when every line ran, 2 when a line is not understood (nothing runs), 1 when a line could not be carried
// out (the error names the line).
int RunScriptMode(const CommandLine& options);
