// Headless-driver scripts from arbitrary bytes: the parser accepts or reports
// a line, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/HeadlessDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<platform::ScriptStep> steps;
    std::string error;
    platform::parseScript(text, steps, error);
    return 0;
}
