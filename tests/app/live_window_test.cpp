// The real game in a real window (under its own Xvfb), resized while it runs through portrait,
// square and landscape shapes and taken fullscreen and back, as a player drags, maximises and
// restores it: after every change each shown button is whole on the screen and a tap in a band
// beside the picture fires no shot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Shape {
    int width, height;
};

/// The screen of the Xvfb the game runs in, which a fullscreen window fills.
constexpr Shape kScreen{2000, 1200};

// Starts at 540 x 960 (the default window), then wider than 9:16, square, landscape and back.
const Shape kShapes[] = {{900, 500}, {1000, 560}, {720, 960}, {800, 800}, {1920, 1080}, {360, 640}};

/// The width of the bands beside a 9:16 picture letterboxed on `s` (0 on a screen as narrow or narrower).
double BandWidth(Shape s) {
    return std::max(0.0, (s.width - s.height * 9.0 / 16.0) / 2.0);
}

/// The first button in `dump` that is not wholly on its screen, or empty. The map's level nodes
/// scroll past the edges by design.
std::string FirstButtonOffScreen(const json& dump) {
    const double w = dump["camera"]["screen"][0], h = dump["camera"]["screen"][1];
    for (const json& b : dump["buttons"]) {
        const std::string name = b["name"];
        const json& box = b["box"];
        if (name.find("/LevelMap/") != std::string::npos)
            continue;
        if (box[0] < -0.5 || box[1] < -0.5 || box[2] > w + 0.5 || box[3] > h + 0.5)
            return name + " at " + box.dump();
    }
    return "";
}

class LiveWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh test)";
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the windowed game on `script` in a fresh Xvfb large enough for every shape; its dumps.
    std::vector<json> Run(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        // The GL driver and SDL keep allocations for the life of the process, which a sanitizer
        // build's leak checker would report as the game's.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " +
                                    std::to_string(kScreen.width) + "x" + std::to_string(kScreen.height) +
                                    "x24' " BUBBLEWALL_GAME " --prefs '" + (dir_ / "prefs.txt").string() +
                                    "' --seed 5 --script '" + (dir_ / "script.txt").string() + "' 2> '" +
                                    (dir_ / "err.txt").string() + "'";
        std::vector<json> dumps;
        FILE* out = popen(command.c_str(), "r");
        if (!out)
            return dumps;
        std::string text;
        char chunk[65536];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
        const int status = pclose(out);
        std::ifstream errFile(dir_ / "err.txt");
        std::stringstream err;
        err << errFile.rdbuf();
        EXPECT_EQ(status, 0) << err.str();
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
        return dumps;
    }

    fs::path dir_ = fs::temp_directory_path() / ("bw_live_window_" + std::to_string(::getpid()));
};

TEST_F(LiveWindow, EveryResizeKeepsTheButtonsOnScreenAndTheBandsTakeNoShot) {
    std::string script = "set LevelIndex 40\nframes 10\nclick PlayGame\nuntil handling max 30\n";
    // A tap in each band, a press dragged in one and let go there; then the state again.
    auto bandTaps = [&script](Shape s) {
        const double band = BandWidth(s);
        if (band > 0) {
            const std::string y = " " + std::to_string(s.height / 2) + "\n";
            script += "tap " + std::to_string(band / 2) + y + "tap " + std::to_string(s.width - band / 2) + y;
            script += "press 2" + y + "move " + std::to_string(band - 2) + y + "release\n";
        }
        script += "seconds 1\ndump\n";
    };
    for (const Shape s : kShapes) {
        script += "resize " + std::to_string(s.width) + " " + std::to_string(s.height) + "\nframes 2\ndump\n";
        bandTaps(s);
    }
    // Fullscreen on the whole screen and back, as F11 or a maximise does.
    script += "fullscreen\nframes 2\ndump\n";
    bandTaps(kScreen);
    script += "fullscreen\nframes 2\ndump\n";
    // The pause panel, resized the same way.
    script += "click ToggleSettingsPanel\nseconds 0.5\n";
    for (const Shape s : kShapes)
        script += "resize " + std::to_string(s.width) + " " + std::to_string(s.height) + "\nframes 2\ndump\n";
    // Closed again, a tap on the picture does shoot: the taps reach the game.
    script += "click ToggleSettingsPanel\nseconds 0.5\npress 180 300\nrelease\nseconds 2\ndump\n";

    const std::vector<json> dumps = Run(script);
    const size_t full = 2 * std::size(kShapes);  // the fullscreen dumps: shown, tapped, back
    ASSERT_EQ(dumps.size(), full + 3 + std::size(kShapes) + 1);
    int shots = -1;
    for (size_t i = 0; i < std::size(kShapes); ++i) {
        const Shape s = kShapes[i];
        const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
        const json& resized = dumps[2 * i];
        const json& tapped = dumps[2 * i + 1];
        EXPECT_EQ(resized["camera"]["screen"], json::array({s.width, s.height})) << at;
        EXPECT_EQ(FirstButtonOffScreen(resized), "") << at;
        if (shots < 0)
            shots = resized["BubbleCount"];
        EXPECT_EQ(tapped["BubbleCount"], shots) << "a tap in a band fired a shot at " << at;
        EXPECT_EQ(tapped["handling"], true) << at;
        const json& paused = dumps[full + 3 + i];
        EXPECT_EQ(paused["paused"], true) << at;
        EXPECT_EQ(FirstButtonOffScreen(paused), "") << "pause panel at " << at;
    }
    EXPECT_EQ(dumps[full]["camera"]["screen"], json::array({kScreen.width, kScreen.height}));
    EXPECT_EQ(FirstButtonOffScreen(dumps[full]), "") << "fullscreen";
    EXPECT_EQ(dumps[full + 1]["BubbleCount"], shots) << "a tap in a band fired a shot in fullscreen";
    EXPECT_EQ(dumps[full + 2]["camera"]["screen"], dumps[full - 1]["camera"]["screen"])
        << "back from fullscreen";
    EXPECT_EQ(dumps.back()["BubbleCount"], shots - 1);
}

}  // namespace
