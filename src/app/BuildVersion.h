#pragma once

namespace ws::app {

// The version the program was built from: "0.1.0 (abc1234)" in a git checkout,
// the project's version alone from a source tree without its history.
const char* BuildVersion();

}  // namespace ws::app
