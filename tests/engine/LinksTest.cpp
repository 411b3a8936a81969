/*
 * Checks which addresses Links agrees to open. SetUp puts in an opener that only records the
 * address and reports success. Each case then expects IsOpenable and Open to agree, and the list
 * to hold one entry for an accepted address and none for a refused one.
 */
#include "engine/platform/Links.h"

#include "../TestNames.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinkCase {
  const char* url;
  bool openable;
};

class LinksTest : public ::testing::TestWithParam<LinkCase> {
protected:
  void SetUp() override {
    eng::Links::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener captures this fixture, so it is taken out before the fixture and its list are
  // destroyed.
  void TearDown() override { eng::Links::SetOpener(nullptr); }
  std::vector<std::string> opened;
};

TEST_P(LinksTest, OnlyWebAddressesReachTheOpener) {
  EXPECT_EQ(eng::Links::IsOpenable(GetParam().url), GetParam().openable);
  EXPECT_EQ(eng::Links::Open(GetParam().url), GetParam().openable);
  EXPECT_EQ(opened.size(), GetParam().openable ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinksTest,
    ::testing::Values(LinkCase{"https://longshot-game.example.com/privacy", true},
                      LinkCase{"http://example.com", true}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"https://", false},
                      LinkCase{"https:///path", false}, LinkCase{"https://a.com/ ; rm -rf ~", false},
                      LinkCase{"https://a.com/\n--new", false}, LinkCase{"-https://a.com", false},
                      LinkCase{"", false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) {
      return (info.param.openable ? "Opens_" : "Refuses_") + testnames::Word(info.param.url);
    });

} // namespace
