/*
 * Builds a GL program in stages, compiling the vertex shader, then the fragment shader, then
 * linking. Each failing stage logs the driver's text and deletes what was made so far. The held
 * program is replaced only after a successful link, so a failed rebuild leaves the previous one
 * usable.
 */
#include "engine/render/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminator and is 0 when there is no log; one zeroed byte at
  // least keeps the text a valid empty string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

// Returns 0 on failure, which GL does not use as a shader name, so callers can test the result
// directly.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    Log::Error("Shader '{0}' ({1}) does not compile: {2}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Skipped when the vertex stage failed, so one error is logged rather than two.
  const GLuint fragment = vertex ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    return false;
  }
  const GLuint linked = glCreateProgram();
  glAttachShader(linked, vertex);
  glAttachShader(linked, fragment);
  glLinkProgram(linked);
  // GL only marks attached shaders for deletion; they go away together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint status = GL_FALSE;
  glGetProgramiv(linked, GL_LINK_STATUS, &status);
  if (status != GL_TRUE) {
    Log::Error("Shader '{0}' does not link: {1}", name, InfoLog(linked, true));
    glDeleteProgram(linked);
    return false;
  }
  // Uniform locations fetched from the old program do not carry over to the new one and must be
  // asked for again.
  if (program) glDeleteProgram(program);
  program = linked;
  return true;
}

}  // namespace Engine
