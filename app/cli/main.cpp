// bubblewall-cli: the headless program. Plays scripted runs of the game and inspects its data.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "game/data/levels_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Bubble Wall, headless: scripted runs, state dumps and tools"};
    app.require_subcommand(1);

    auto* levels = app.add_subcommand("levels", "Inspect the level catalogue");
    bool stats = false;
    std::string show;
    levels->add_flag("--stats", stats, "Print the catalogue's statistics as JSON");
    levels->add_option("--show", show, "Print one level's layout (a number) or every level (all)");

    CLI11_PARSE(app, argc, argv);

    if (levels->parsed()) {
        if (stats) return game::PrintLevelStats(std::cout);
        if (!show.empty()) return game::PrintLevels(show, std::cout, std::cerr);
        std::cerr << "levels: give --stats or --show N|all\n";
        return 2;
    }
    return 0;
}
