#pragma once
// One place that turns a vertex and a fragment shader into a linked program, so a
// failure says the same thing (and frees the same objects) for every renderer.
#include "front/Gl.h"

namespace ws::front {

// 0, with the driver's message in the log under `what`, when either stage fails to
// compile or the program fails to link.
GLuint LinkProgram(const char* vertex, const char* fragment, const char* what);

}  // namespace ws::front
