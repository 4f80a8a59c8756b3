// The shared library a Java host loads must export the JNI entry names.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// Names of the defined dynamic symbols, read with nm.
std::set<std::string> exported_symbols(const std::string& library) {
  std::set<std::string> names;
  FILE* pipe = popen(("nm -D --defined-only '" + library + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return names;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), int(buffer.size()), pipe) != nullptr) {
    std::istringstream line(buffer.data());
    std::string address, kind, name;
    if (line >> address >> kind >> name && (kind == "T" || kind == "W")) names.insert(name);
  }
  pclose(pipe);
  return names;
}

TEST(SharedLibrary, ExportsTheAppInitEntryAndTheRewardCallbacks) {
  const std::set<std::string> names = exported_symbols(TARMACLET_SHARED_LIB);
  ASSERT_FALSE(names.empty()) << "nm found nothing in " << TARMACLET_SHARED_LIB;
  for (const char* name :
       {"tarmaclet_app_init", "Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardADLoaded",
        "Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardAdFailedToLoad",
        "Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnUserEarnedReward"})
    EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
