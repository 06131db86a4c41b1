// The project's address, set by the build (TUMBLEBET_HOMEPAGE_URL, empty by default).
#include "home_address.h"

std::string HomeAddressLines() {
  const std::string homePage = TUMBLEBET_HOMEPAGE_URL;
  if (homePage.empty()) {
    return "";
  }
  return "Home page:     " + homePage + "\nIssue tracker: " + TUMBLEBET_ISSUES_URL + "\n";
}
