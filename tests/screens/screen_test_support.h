// What the screens' scenarios share beyond the journal's views: the farewell as it stands.
#pragma once

#include "support/journal_views.h"

namespace screens_test {

using namespace journal;

// The farewell as it stands while it waits for Escape.
inline Strings FarewellScreen() {
  return ScreenWith({{14, 12, "So sorry you must leave so soon, come on back for fun"},
                     {34, 22, "Press ESCAPE to exit "}});
}

}  // namespace screens_test
