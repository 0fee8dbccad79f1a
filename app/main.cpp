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
#if defined(__EMSCRIPTEN__)
  // The page runs the frames after main has returned, so the host lives as long as the page.
  static GameHost host(*parsed.options);
  return host.Run();
#else
  return GameHost(*parsed.options).Run();
#endif
}
