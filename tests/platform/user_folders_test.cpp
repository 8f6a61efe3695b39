/*
 * Checks where saved data and settings go for a given environment: an absolute XDG folder first,
 * then the default below HOME, else an empty path.
 */
#include "platform/sdl/user_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pelmora::platform {
namespace {

TEST(UserFoldersTest, XdgFoldersFirstThenTheHomeDefaults) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* data;
    const char* config;
  };
  const Case cases[] = {
      {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/pelmora", "/home/ann/.config/pelmora"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
       "/d/pelmora",
       "/c/pelmora"},
      // A relative XDG folder is not valid and is passed over.
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", ""}},
       "/home/ann/.local/share/pelmora",
       "/home/ann/.config/pelmora"},
      {{{"XDG_DATA_HOME", "/d"}}, "/d/pelmora", ""},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    // Stands in for the process environment. An unset variable gives nullopt and one set to
    // nothing gives an empty string; the third row shows that an empty XDG_CONFIG_HOME also falls
    // back to HOME.
    const Environment environment = [&c](const char* name) -> std::optional<std::string> {
      const auto it = c.environment.find(name);
      if (it == c.environment.end()) return std::nullopt;
      return it->second;
    };
    // Each folder is resolved on its own: with XDG_DATA_HOME alone, data has a place and config
    // has none.
    EXPECT_EQ(UserDataFolder(environment), std::filesystem::path(c.data));
    EXPECT_EQ(UserConfigFolder(environment), std::filesystem::path(c.config));
  }
}

}  // namespace
}  // namespace pelmora::platform
