#pragma once

namespace Desktop {

// How the desktop's simulated rewarded videos behave: the object "rewarded_video" of the host's remote
// configuration ("remote_config.json" in the data folder), read at every load and show, e.g.
//   {"rewarded_video": {"enabled": 1, "seconds": 5, "load_seconds": 1}}
// "enabled" 0 switches videos off (none ever loads, so the video buttons keep waiting); "seconds" is the
// video's length in real time (1 to 600), "load_seconds" how long a load takes (0 to 60). A member that is
// missing keeps its default; one that is not a number in its range is reported in the log and keeps its
// default too.
struct VideoSettings {
    static constexpr const char* ConfigKey = "rewarded_video";

    bool enabled = true;
    float seconds = 5;
    float loadSeconds = 1;

    static VideoSettings Read();
};

}  // namespace Desktop
