#pragma once
#include <string>

namespace App {

// --author-edge-tiles: runs the edge tiles' authoring operations on a pool template (the laying
// waves from the tiles' places, each tile's base position and scale) and writes the template
// back, to `outputPath` or over the template's own file. Returns the process's exit code.
int AuthorEdgeTiles(const std::string& templatePath, const std::string& outputPath);

}  // namespace App
