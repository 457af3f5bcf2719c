// The yardstick of a program's start: a line printed by a program that links only the C++
// library.
#include <iostream>

int main() {
  std::cout << "hello 1.0.0\n";
  return 0;
}
