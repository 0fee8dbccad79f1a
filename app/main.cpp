#include <cstdio>

#include "GameHost.h"

int main(int argc, char** argv) {
  auto parsed = engine::HostOptions::Parse(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n\n%s", parsed.error.c_str(), engine::HostOptions::UsageText().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::printf("%s", engine::HostOptions::UsageText().c_str());
    return 0;
  }
  return GameHost(*parsed.options).Run();
}
