#pragma once

#include <optional>
#include <string>

/**
 * The editor's own switches. --help and --version are answered before the
 * application object exists, so that they work without a display.
 */
namespace AppCommandLine {

/** The text that --help or --version prints; empty when the editor should start. */
std::optional<std::string> infoText(int argc, char** argv);

const char* usage();
std::string version();

} // namespace AppCommandLine
