/*
 * Reads the argument words from left to right into a CommandLine, then judges combinations of
 * options once they are all known. Each word is split into a flag and an optional attached value,
 * and two local helpers fetch and check values for the chain of flag tests. The first bad word
 * ends the parse with its message in the result's error, while options read before it stay set, so
 * an empty error is the only sign of success. Options not given stay unset, which leaves their
 * defaults to the code that uses them.
 */
#include "app/command_line.h"

#include "app/window_place.h"
#include "engine/core/whole_number.h"

using engine::ParseWholeNumber;

// The adjacent literals join into one string. Nothing ties this text to ParseCommandLine, so an
// option or default changed there has to be changed here by hand.
std::string UsageText() {
    return "Usage: mergefront [options]\n"
           "\n"
           "An option's value follows it (--data-dir DIR) or joins it with '=' (--data-dir=DIR); '--' ends the\n"
           "options.\n"
           "\n"
           "Options:\n"
           "  -h, --help         show this text and exit\n"
           "  -V, --version      show the version and exit\n"
           "  --data-dir DIR     keep the player's progress in DIR, made when missing (default:\n"
           "                     ~/.local/share/mergefront)\n"
           "  --resources DIR    load the game's data from DIR (default: MF_RESOURCES, below)\n"
           "  --headless         run without a window, as fast as the machine allows\n"
           "  --frames N         run N frames from the home screen on, then exit (with --screenshot: the frame\n"
           "                     to save, counted from the start, default 1)\n"
           "  --seed S           seed the game's randomness, so a run replays exactly\n"
           "  --renderer NAME    draw with this SDL renderer: software, opengl, opengles2 (default: the\n"
           "                     accelerated one when there is one, else software)\n"
           "  --window WxH       open the window at this size in screen points (default: as the last\n"
           "                     run left it, else 540x960)\n"
           "  --screenshot FILE  draw frames offscreen (no display needed) and save the last one as a PNG\n"
           "  --verbose          keep the engine's log on (written to standard error)\n"
           "  --api-url URL      ask the game's API server at URL (http:// or https://) for the time; without\n"
           "                     it, the setting api.url (docs/server.md); the game never waits for it\n"
           "\n"
           "Headless play:\n"
           "  --script FILE      run a play script (JSON lines, see docs/scripting.md) at fixed frames\n"
           "  --autoplay         play the campaign with a simple strategy and print a table per level\n"
           "  --levels A-B       the levels to autoplay (default 1-55)\n"
           "  --strategy NAME    the autoplay strategy (default: greedy)\n"
           "  --json             autoplay prints one JSON object per level instead of the table\n"
           "\n"
           "Saved copies:\n"
           "  --export-save FILE write a copy of the progress to FILE (a .mfsave to keep or carry) and exit\n"
           "  --import-save FILE check the copy in FILE and bring it back in place of the progress (which\n"
           "                     is kept aside in the data folder first), then exit\n"
           "\n"
           "Developer:\n"
           "  --test-level       on the home screen, jump to level 5 with its rewards and spend them on an army\n"
           "\n"
           "Errors go to standard error. Exit codes: 0 done; 1 the run failed (a script line that\n"
           "could not be carried out, a level lost in autoplay, another game on the same data folder);\n"
           "2 an option, a folder, its content or a script line the game cannot use (an empty\n"
           "--data-dir, a data folder that is a file or cannot be made, a missing or incomplete\n"
           "resources folder, a bad value in a table or level);\n"
           "3 the saved game cannot be read (start the game in its window to choose what to do);\n"
           "130 or 143 stopped by SIGINT or SIGTERM, with everything done so far saved.\n"
           "\n"
           "Environment:\n"
           "  XDG_DATA_HOME      the data folder is $XDG_DATA_HOME/mergefront (unset: $HOME/.local/share)\n"
           "  XDG_CACHE_HOME     mergefront/content-checked there (unset: in $HOME/.cache) remembers the\n"
           "                     content files that passed the start's check, which then skips them\n"
           "  MF_RESOURCES       the resources folder when --resources is not given (default: resources/\n"
           "                     beside the game, ../share/mergefront/resources from its folder, or above it)\n"
           "  MERGEFRONT_SAVE_COPY_FOLDER\n"
           "                     where Export writes copies and Import looks for them (default: the\n"
           "                     documents folder of $XDG_CONFIG_HOME/user-dirs.dirs, ~/Documents, ~)\n"
           "  MERGEFRONT_API_URL the game's API server when --api-url is not given\n"
           "  MERGEFRONT_<KEY>   any setting of settings.conf, the key upper-cased, '.' and '-' as '_'\n"
           "  MERGEFRONT_FONT_DIR\n"
           "                     the folder of the DejaVu Sans fonts (default: /usr/share/fonts/truetype/dejavu)\n"
           "  LC_ALL, LC_MESSAGES, LANG  the language of the game's words\n"
           "  DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER, SDL_AUDIODRIVER  the window and sound, through SDL\n"
           "\n"
           "Files, in the data folder:\n"
           "  Config, kvstore.dat, mergefront.keys\n"
           "                     the saved game: the encrypted database, the key-value store, their keys\n"
           "  settings.conf      deployment settings, key = value lines (api.url, save.copy_folder, ...)\n"
           "  prefs.txt          the window's place and the player's options\n"
           "  remote_config.json the desktop host's remote configuration (rewarded videos)\n"
           "  errors.log         what went wrong, for a bug report\n"
           "  mergefront.lock    held while a game runs on the folder\n";
}

// A repeated option is not an error: the later one overwrites the earlier, so --seed 1 --seed 2
// leaves 2.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& o = result.options;
    bool optionsEnded = false;
    // The index is also moved inside the body: an option that takes its value from the next word
    // steps over that word.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // An empty word fails the dash test and lands here too, as does a lone "-".
        if (optionsEnded || !word.starts_with("-") || word == "-") {
            // The game reads no files or words of its own: whatever is left is a mistake, not a request.
            result.error = "unexpected argument '" + word + "'";
            return result;
        }
        // Reached only where a flag is expected. After an option that needs a value, "--" is taken
        // as that value instead.
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "--opt=value" is "--opt value".
        const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
        // The split is at the first '=', so --data-dir=a=b gives the flag --data-dir and the value
        // a=b. Without '=' the position is npos and substr keeps the whole word. Single-dash words
        // are never split, so -h=1 stays whole and ends as an unknown option.
        const std::string a = word.substr(0, equals);
        // Present but empty for "--data-dir=", which differs from no attached value at all: the
        // empty one is used as the value and the next word is left alone.
        const std::optional<std::string> attached =
            equals == std::string::npos ? std::nullopt : std::optional(word.substr(equals + 1));
        // Set by the value helper and tested after the chain, which is how a value joined to a
        // plain switch is noticed.
        bool attachedTaken = false;
        // Yields the current flag's value, or null with the error set. The pointer refers to the
        // attached text, which lives for this pass of the loop, or to an element of args, so
        // callers copy or parse it at once.
        auto value = [&](const char* flag) -> const std::string* {
            if (attached) {
                attachedTaken = true;
                return &*attached;
            }
            // Tested before the index moves, so a flag in last place gives an error rather than a
            // read past the end.
            if (i + 1 >= args.size()) {
                result.error = std::string(flag) + " needs a value";
                return nullptr;
            }
            // With the words --seed 7 --json the index goes from 0 to 1 here, and the loop's own
            // step then brings it to 2. The next word is taken whatever it looks like, even when
            // it begins with a dash.
            return &args[++i];
        };
        // A flag's text value that may not be empty; false (with the error set) when it is missing or empty.
        auto text = [&](const char* flag, const char* what, std::optional<std::string>& into) {
            const std::string* v = value(flag);
            if (!v) return false;
            if (v->empty()) {
                result.error = std::string(flag) + " needs " + what;
                return false;
            }
            // Assigned only after both checks, so a failed call leaves the option as it was.
            into = *v;
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later mistake can still set the error beside the
            // help flag.
            o.help = true;
        } else if (a == "--version" || a == "-V") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--data-dir") {
            if (!text("--data-dir", "a folder name", o.dataDir)) return result;
        } else if (a == "--resources") {
            if (!text("--resources", "a folder name", o.resources)) return result;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return result;
            long long n = 0;
            // Zero passes: a windowed or headless run then ends as soon as the home screen is
            // reached, and a screenshot raises it to frame 1.
            if (!ParseWholeNumber(*v, n) || n < 0) {
                result.error = "--frames needs a non-negative whole number, not '" + *v + "'";
                return result;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return result;
            // Unsigned, so no separate test for a negative number follows, unlike --frames.
            std::uint64_t s = 0;
            if (!ParseWholeNumber(*v, s)) {
                result.error = "--seed needs a non-negative whole number, not '" + *v + "'";
                return result;
            }
            // A seed of 0 still counts as given, which matters to autoplay: it falls back to 1
            // only when the option is absent.
            o.seed = s;
        } else if (a == "--renderer") {
            if (!text("--renderer", "a name", o.renderer)) return result;
        } else if (a == "--screenshot") {
            if (!text("--screenshot", "a file name", o.screenshot)) return result;
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (!v) return result;
            const auto size = ParseWindowSize(*v);
            if (!size) {
                result.error = "--window needs a size like 540x960 (" + std::to_string(kSmallestWindow) + " to " +
                               std::to_string(kLargestWindow) + " each way), not '" + *v + "'";
                return result;
            }
            // Both halves are set together, since GameWindowOptions uses the size only when it has
            // the two.
            o.windowWidth = size->first;
            o.windowHeight = size->second;
        } else if (a == "--script") {
            if (!text("--script", "a file name", o.script)) return result;
        } else if (a == "--export-save") {
            if (!text("--export-save", "a file name", o.exportSave)) return result;
        } else if (a == "--import-save") {
            if (!text("--import-save", "a file name", o.importSave)) return result;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            const std::string* v = value("--levels");
            if (!v) return result;
            // The first dash splits the range: "12-20" has it at position 2 and gives "12" and
            // "20". A word without a dash is a single level.
            const std::size_t dash = v->find('-');
            int from = 0, to = 0;
            const bool understood = dash == std::string::npos
                                        ? ParseWholeNumber(*v, from)
                                        : ParseWholeNumber(v->substr(0, dash), from) && ParseWholeNumber(v->substr(dash + 1), to);
            if (!understood) {
                result.error = "--levels needs a range like 1-55 (or one level), not '" + *v + "'";
                return result;
            }
            // One level becomes a range of itself: "5" is stored as 5 to 5.
            if (dash == std::string::npos) to = from;
            // "0-4" fails the first test and "9-3" the second, while "5-5" passes.
            if (from < 1 || to < from) {
                result.error = "--levels needs 1 <= A <= B, not '" + *v + "'";
                return result;
            }
            o.levels = std::pair{from, to};
        } else if (a == "--strategy") {
            // The name is not checked here. An unknown one is found when autoplay runs, and
            // RunAutoplayMode turns that into exit code 2.
            if (!text("--strategy", "a name", o.strategy)) return result;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--test-level") {
            o.testLevel = true;
        } else if (a == "--api-url") {
            if (!text("--api-url", "an address", o.apiUrl)) return result;
            // The helper has just filled apiUrl, so it can be dereferenced. The comparison is
            // case-sensitive, and the address is already stored when the error is set.
            if (!o.apiUrl->starts_with("http://") && !o.apiUrl->starts_with("https://")) {
                result.error = "--api-url needs an http:// or https:// address, not '" + *o.apiUrl + "'";
                return result;
            }
        } else {
            // Names the flag without any attached value.
            result.error = "unknown option '" + a + "'";
            return result;
        }
        // Runs after the flag has been handled, because only then is it known whether the value
        // was used. With --json=yes, json is already true when this error is returned.
        if (attached && !attachedTaken) {
            result.error = a + " takes no value";
            return result;
        }
    }
    // These checks wait for the end of the loop so that the order of the options makes no
    // difference. Each one overwrites the error, so when several apply the last is reported:
    // --headless with both --screenshot and --renderer complains about the renderer.
    if (o.headless && o.screenshot) result.error = "--screenshot draws frames, which --headless does not";
    if (o.headless && o.renderer) result.error = "--renderer needs a window, which --headless does not open";
    // RunGame tests for a script before autoplay, so without this check the autoplay request would
    // be dropped silently.
    if (o.script && o.autoplay) result.error = "--script and --autoplay are two different runs; choose one";
    // RunGame would return after the export and never reach the import.
    if (o.exportSave && o.importSave) result.error = "--export-save and --import-save are two different runs; choose one";
    // Both copy modes return before any game session starts in RunGame, so these options would
    // have no effect beside them.
    if ((o.exportSave || o.importSave) && (o.script || o.autoplay || o.screenshot || o.testLevel))
        result.error = "--export-save and --import-save run on their own, without a game to play";
    if ((o.script || o.autoplay) && o.screenshot)
        result.error = "--screenshot is for one frame of the window; a script saves pictures with its own command";
    // Catches options that would otherwise be ignored, such as --json without --autoplay.
    if (!o.autoplay && (o.levels || o.strategy || o.json)) result.error = "--levels, --strategy and --json go with --autoplay";
    return result;
}
