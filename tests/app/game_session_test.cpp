#include "app/game_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame_loop.h"
#include "app/game_menus.h"
#include "core/data_folder.h"
#include "core/services.h"
#include "platform/headless/headless_system.h"

namespace pelmora {
namespace {

// What the executable gives the session is in place while it lasts and gone
// after it, whatever the game did with it in between: the next session (the
// next test) starts from nothing left behind.
TEST(GameSessionTest, TheSetupLastsAsLongAsTheSession) {
  platform::HeadlessSystem system(0, nullptr);
  {
    const GameSession session({{&system, nullptr, nullptr},
                               "/data/pelmora",
                               {"/saves", "/settings", true},
                               true,
                               true,
                               true});
    EXPECT_EQ(platform::g_services.system, &system);
    EXPECT_EQ(DataFolder(), "/data/pelmora");
    EXPECT_EQ(g_playerFolders.save, "/saves");
    EXPECT_EQ(g_playerFolders.settings, "/settings");
    EXPECT_TRUE(g_playerFolders.newGame);
    EXPECT_TRUE(g_developerKeys);
    EXPECT_TRUE(g_titleScreen);
    EXPECT_FALSE(g_menuPlatform.quitItem) << "the page's menus";
    EXPECT_FALSE(g_menuPlatform.fullscreenItem);
    // A test that changes them for a case of its own leaves them to the session.
    g_playerFolders.save = "/elsewhere";
    g_developerKeys = false;
  }
  EXPECT_EQ(platform::g_services.system, nullptr);
  EXPECT_EQ(DataFolder(), ".");
  EXPECT_TRUE(g_playerFolders.save.empty());
  EXPECT_TRUE(g_playerFolders.settings.empty());
  EXPECT_FALSE(g_playerFolders.newGame);
  EXPECT_FALSE(g_developerKeys);
  EXPECT_FALSE(g_titleScreen);
  EXPECT_TRUE(g_menuPlatform.quitItem);
  EXPECT_TRUE(g_menuPlatform.fullscreenItem);
}

}  // namespace
}  // namespace pelmora
