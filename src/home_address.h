// Where the project lives, as the build names it: the lines --help gives after its usage
// text. A build without a home address (the default, until the project is published) names
// none, so the help never shows an empty or made-up address.
#pragma once

#include <string>

// "Home page: <address>" and "Issue tracker: <address>/issues", each on a line of its own,
// or nothing when the build has no home address.
std::string HomeAddressLines();
