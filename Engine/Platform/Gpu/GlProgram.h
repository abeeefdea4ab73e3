#pragma once
#include <string>

namespace Engine::Platform {

// A linked GLSL program. Sources stay within GLSL 330 core features that GLES 3.0 also has, so a
// mobile port only swaps the version line.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not build.
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return program_; }
    void Use() const;
    // -1 when the program has no such uniform (optimised away or misspelt).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace Engine::Platform
