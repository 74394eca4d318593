#pragma once
// The body of a worker thread, where an exception that escaped would end the program: one that
// `job` throws becomes a failure (false) with its text in `error`, for the thread to report.

#include <exception>
#include <new>
#include <string>

namespace tambril::audiofile {

template <typename Job>
bool runCatchingFailure(Job&& job, std::string& error) noexcept {
  try {
    return job();
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "an unexpected failure";
  }
  return false;
}

}  // namespace tambril::audiofile
