#pragma once

#include <stdexcept>
#include <string>

namespace strandelia {

// An error whose text is what the user reads in the error box.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace strandelia
