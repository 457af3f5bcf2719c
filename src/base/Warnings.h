#pragma once

#include <string>
#include <vector>

namespace strandelia {

// What the program goes on without, such as an optional library that cannot be loaded: said once
// per run, by the front end that takes it. Safe from any thread.

// Keeps message to be shown, unless the same message was kept before.
void WarnOnce(const std::string& message);

// The messages kept and not yet taken, oldest first.
std::vector<std::string> TakeWarnings();

}  // namespace strandelia
