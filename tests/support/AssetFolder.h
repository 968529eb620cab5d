#pragma once
// A throw-away asset folder: <temp>/<unique>/assets, removed with everything in it at the end.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace Engine::Testing {

class AssetFolder {
 public:
  AssetFolder() {
    static std::atomic<int> counter{0};
    std::random_device random;
    base = std::filesystem::temp_directory_path() / ("tavrin-assets-" + std::to_string(getpid()) + "-" +
                                                     std::to_string(counter++) + "-" + std::to_string(random()));
    root = base / "assets";
    std::filesystem::create_directories(root);
  }
  ~AssetFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  /// The asset folder itself.
  const std::filesystem::path& Root() const { return root; }
  /// The folder holding it, for files that must stay outside the assets.
  const std::filesystem::path& Outside() const { return base; }

  /// Writes a file at a path relative to the asset folder, creating folders on the way.
  void Write(const std::string& relativePath, const std::string& content) const {
    WriteAt(root / relativePath, content);
  }
  static void WriteAt(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
  }

 private:
  std::filesystem::path base;
  std::filesystem::path root;
};

}  // namespace Engine::Testing
