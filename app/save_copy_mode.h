#pragma once

#include "app/command_line.h"

// `--export-save FILE` and `--import-save FILE`: a copy of the progress written out, or brought back in
// place of the stored one (which is kept aside first), on the real game without a window. Exit code 0 when
// done; 2 for a copy that cannot be read (nothing changed); 1 when the game could not do it (nothing lost).
int RunExportMode(const CommandLine& options);
int RunImportMode(const CommandLine& options);
