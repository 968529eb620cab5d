#pragma once
// A linked GL ES 3.0 shader program built from two sources.
#include <GLES3/gl3.h>

#include <string>

namespace Engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false (and an error line with the driver's log) on failure.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  GLuint Id() const { return program; }
  /// Location of a uniform (-1 when the driver optimised it away).
  GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program, uniformName); }
  void Use() const { glUseProgram(program); }

 private:
  GLuint program = 0;
};

}  // namespace Engine
