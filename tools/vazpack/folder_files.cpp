/*
 * Walks a folder recursively and reads its regular files into pack entries. Walk lists a folder
 * and hands each item to Visit, which checks links and then either goes back into Walk or calls
 * Read. A problem is reported through Fail, which clears a flag but does not stop the walk, so one
 * run can report several. After a failure the entry list may be partly filled, and only the result
 * tells.
 */
#include "folder_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/regular_file.h"
#include "data/archive_format.h"

namespace fs = std::filesystem;

namespace pelmora::vazpack {

namespace {

// The largest entry the format can address (its stored size is a signed 32-bit value).
constexpr uint64_t kMaxEntryBytes = std::numeric_limits<int32_t>::max() / kStoredWordBytes;

using FileId = std::pair<dev_t, ino_t>;

// Follows links, so two paths to the same file give equal ids. On failure errno is left for the
// message in Walk.
std::optional<FileId> IdOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

// Compares text only, so both paths must be canonical. Against the root /a, /a/b gives "b" and is
// inside, while /c gives "../c" and is not.
bool Inside(const fs::path& path, const fs::path& root) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

class FolderWalk {
 public:
  FolderWalk(const fs::path& root, const fs::path& skip, std::vector<PackEntry>& entries,
             std::ostream& err)
      : skip_(IdOf(skip)), entries_(entries), err_(err) {
    std::error_code error;
    // Link targets are compared with this path in canonical form. If the root were itself reached
    // through a link, its unresolved path would make inner links look as if they led outside.
    root_ = fs::canonical(root, error);
    if (error) Fail(root, error.message());
  }

  bool Run(const fs::path& folder) {
    if (ok_) Walk(folder, "");
    return ok_;
  }

 private:
  void Fail(const fs::path& path, const std::string& problem) {
    err_ << path.string() << ": " << problem << '\n';
    ok_ = false;
  }

  void Walk(const fs::path& folder, const std::string& relative) {
    const std::optional<FileId> id = IdOf(folder);
    if (!id) {
      Fail(folder, std::strerror(errno));
      return;
    }
    // Only the folders on the way down to this one are compared. A folder reached through two
    // separate links is thus packed under both names, while a link back to a parent stops here
    // instead of recursing forever.
    for (const FileId& open : walking_) {
      if (open == *id) {
        Fail(folder, "symbolic link loop: leads back to a folder that contains it");
        return;
      }
    }
    walking_.push_back(*id);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      Visit(path, (relative.empty() ? "" : relative + "/") + path.filename().string());
    }
    if (error) Fail(folder, error.message());
    walking_.pop_back();
  }

  void Visit(const fs::path& path, const std::string& relative) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(path, error);
    if (error) {
      Fail(path, error.message());
      return;
    }
    if (fs::is_symlink(link)) {
      const fs::path target = fs::canonical(path, error);
      if (error) {
        const bool loop = error == std::errc::too_many_symbolic_link_levels;
        Fail(path,
             (loop ? "symbolic link loop (" : "broken symbolic link (") + error.message() + ")");
        return;
      }
      if (!Inside(target, root_)) {
        Fail(path, "symbolic link leads outside the folder, to " + target.string());
        return;
      }
    }
    // Unlike symlink_status above, this follows the link, so a link's target is packed under the
    // name of the link.
    const fs::file_status status = fs::status(path, error);
    if (error) {
      Fail(path, error.message());
    } else if (fs::is_directory(status)) {
      Walk(path, relative);
    } else if (fs::is_regular_file(status)) {
      Read(path, relative);
    } else {
      Fail(path, "neither a file nor a folder; not packed");
    }
  }

  void Read(const fs::path& path, const std::string& relative) {
    // An archive written into the folder it packs is not part of its own content.
    if (skip_ && IdOf(path) == skip_) return;
    std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(path.c_str(), kMaxEntryBytes);
    if (!bytes) {
      Fail(path, errno == EFBIG ? "too large for the archive format"
                                : std::string("cannot read: ") + std::strerror(errno));
      return;
    }
    entries_.push_back({"./" + relative, std::move(*bytes)});
  }

  fs::path root_;
  // Empty when the path does not exist at construction, and then no file is left out.
  std::optional<FileId> skip_;
  // The chain of folders from the root to the current one; Walk pushes on entry and pops when the
  // folder is done.
  std::vector<FileId> walking_;
  std::vector<PackEntry>& entries_;
  std::ostream& err_;
  bool ok_ = true;
};

}  // namespace

bool CollectFolderFiles(const fs::path& folder, const fs::path& skip,
                        std::vector<PackEntry>& entries, std::ostream& err) {
  return FolderWalk(folder, skip, entries, err).Run(folder);
}

}  // namespace pelmora::vazpack
