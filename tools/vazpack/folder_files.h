#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "archive_packer.h"

namespace pelmora::vazpack {

// Reads every regular file under folder into an entry named "./" + its path
// relative to folder with forward slashes, in no particular order. Symbolic links
// to files or folders inside folder are followed; a broken link, a link leading
// outside, a link loop, anything that is neither file nor folder and a file that
// cannot be read are each reported on err, and the result is then false. The
// file `skip` (the archive being written) is left out.
bool CollectFolderFiles(const std::filesystem::path& folder, const std::filesystem::path& skip,
                        std::vector<PackEntry>& entries, std::ostream& err);

}  // namespace pelmora::vazpack
