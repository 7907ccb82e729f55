// The command-line parse both desktop programs share, so that every bad option ends the same way.
#pragma once

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

namespace app {

/// The exit status of a command line the program cannot run: an unknown or malformed option, a
/// missing value, a file named by an option that cannot be read.
inline constexpr int kBadOptionsStatus = 2;

/// Parses `argv` into `app`. Nothing when the program should go on. Otherwise the status to exit
/// with: 0 after printing --help or --version, kBadOptionsStatus after printing "NAME: why" and a
/// pointer to --help on `err`, NAME being the subcommand that was reached ("play"), as the
/// programs' other messages name it, or else `program` (CLI11's own statuses differ per error,
/// which no caller could rely on).
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv, const std::string& program,
                                           std::ostream& err = std::cerr) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& done) {
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        std::string name = program, help = program;
        for (const CLI::App* sub : app.get_subcommands()) {
            name = sub->get_name();
            help += " " + name;
        }
        err << name << ": " << error.what() << " (see " << help << " --help)\n";
        return kBadOptionsStatus;
    }
}

}  // namespace app
