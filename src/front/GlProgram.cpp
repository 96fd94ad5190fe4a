/*
 * Compiles a vertex and a fragment shader, links them and returns the program's id for the caller
 * to own. A failed stage comes back as 0 and linking needs two non-zero stages, so both outcomes
 * reach the same clean-up at the end.
 */
#include "front/GlProgram.h"

#include <string>

#include "engine/Log.h"

namespace ws::front {

namespace {
GLuint CompileShader(GLenum type, const char* source, const char* what) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error(std::string(what) + " shader failed to compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GLuint LinkProgram(const char* vertex, const char* fragment, const char* what) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, what);
    // Compiled even when the vertex stage failed, so one run logs the errors of both.
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, what);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[1024] = {};
            glGetProgramInfoLog(program, sizeof(info), nullptr, info);
            Log::Error(std::string(what) + " shader failed to link: " + info);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // On a linked program the shaders are still attached, so this only marks them: GL frees them
    // together with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace ws::front
