// calvoran-clocksim: the simulated clock Calvoran runs against when no clock is wired.

#include <cstdio>
#include <string>
#include <vector>

#include "SimHost.h"
#include "SimOptions.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "calvoran-clocksim: %s\n", error.c_str());
    return 64;
  }
  if (options->help) {
    std::fputs(SimHelpText().c_str(), stdout);
    return 0;
  }
  return CSimHost(*options).Run();
}
