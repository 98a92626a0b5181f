// trimora-cli: plans a cutting job without windows.
#include <clocale>
#include <iostream>

#include "cli/Commands.h"
#include "engine/NumberTexts.h"

namespace {

// Numbers are written with the system's decimal separator, as the program does; everything else
// stays in the C locale.
void UseSystemDecimalSeparator() {
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && point[0] != '\0' && point[1] == '\0') SetDecimalSeparator(point[0]);
  }
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

int main(int argc, char** argv) {
  UseSystemDecimalSeparator();
  return RunTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
