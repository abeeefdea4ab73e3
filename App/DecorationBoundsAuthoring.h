#pragma once
#include <string>

namespace App {

// --author-decoration-bounds: runs every decoration's authoring operation (its LocalBounds from
// the template its DecorationAsset addresses) and writes the decorations back, over their own
// files or, with `outputFolder`, into that folder under the same paths. Returns the exit code.
int AuthorDecorationBounds(const std::string& outputFolder);

}  // namespace App
