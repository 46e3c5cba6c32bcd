// The host's command line: which arguments count, the action word and the
// handle read as the integer parser reads "$" followed by it.
#include <gtest/gtest.h>

#include "desktop/HostCommand.h"

namespace enlazora::desktop {
namespace {

TEST(HostCommand, OnlyExactlyTwoArgumentsCount) {
  EXPECT_FALSE(HostCommandFrom({}));
  EXPECT_FALSE(HostCommandFrom({"exportar"}));
  EXPECT_FALSE(HostCommandFrom({"exportar", "1A2B", "x"}));
  ASSERT_TRUE(HostCommandFrom({"exportar", "1A2B"}));
  EXPECT_EQ(HostCommandFrom({"exportar", "1A2B"})->handleText, "1A2B");
}

TEST(HostCommand, ActionWordIsLowerCasedButNotTrimmed) {
  const struct {
    const char* word;
    HostAction action;
  } cases[] = {
      {"exportar", HostAction::Exportar},
      {"EXPORTAR", HostAction::Exportar},
      {"ImPortar", HostAction::Importar},
      {" exportar", HostAction::None},
      {"importar ", HostAction::None},
      {"convertir", HostAction::None},
      // Only A to Z are lowered: a dotted capital I is no "i".
      {"\xC4\xB0MPORTAR", HostAction::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostCommandFrom({c.word, "1A2B"})->action(), c.action) << c.word;
  }
}

TEST(HostCommand, HandleIsHexadecimal) {
  const struct {
    const char* text;
    std::uint32_t handle;
  } cases[] = {
      {"1A2B", 0x1A2B}, {"12345", 0x12345}, {"abcdef", 0xABCDEF}, {"FFFFFFFF", 0xFFFFFFFF}, {"000000001A2B", 0x1A2B},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHostHandle(c.text), c.handle) << c.text;
}

TEST(HostCommand, BadHandleGivesTheParsersMessage) {
  for (const char* text : {"XYZ", "", " 1A", "1A ", "-1", "0x1A", "100000000"}) {
    try {
      ParseHostHandle(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const HandleError& error) {
      EXPECT_EQ(std::string(error.what()), "'$" + std::string(text) + "' no es un valor entero válido");
    }
  }
}

}  // namespace
}  // namespace enlazora::desktop
