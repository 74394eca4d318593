#pragma once
// The pid of a process that has ended: what a killed writer's temporary file carries.
#include <sys/wait.h>
#include <unistd.h>

namespace tambril::testing {

inline pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

}  // namespace tambril::testing
