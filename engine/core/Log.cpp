/*
 * Holds the process-wide minimum level and sink, and writes lines to the console streams when no
 * sink is set.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
LogLevel minimumLevel = LogLevel::Info;
Log::Sink sink;
}  // namespace

void Log::SetMinimumLevel(LogLevel level) { minimumLevel = level; }

bool Log::IsEnabled(LogLevel level) { return static_cast<int32_t>(level) >= static_cast<int32_t>(minimumLevel); }

void Log::SetSink(Sink newSink) { sink = std::move(newSink); }

void Log::Emit(LogLevel level, std::string_view text) {
  if (sink) {
    sink(level, text);
    return;
  }
  std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
  // The precision bounds the read, since a string_view need not end in a null.
  std::fprintf(stream, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace Engine
