/*
 * Puts the directory from SKARROW_CALLER_DIR before a relative path; empty and absolute paths, or
 * an unset or empty variable, leave the path unchanged.
 */
#include "program/output_path.h"

#include <cstdlib>

std::string ResolveOutputPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  const char* caller = std::getenv("SKARROW_CALLER_DIR");
  if (caller == nullptr || caller[0] == '\0') return path;
  std::string dir = caller;
  if (dir.back() != '/') dir += '/';
  return dir + path;
}
