/*
 * Fetches the sink list synchronously, with a main loop driven on the calling thread. listSinks()
 * connects and turns the loop until the query is done or time runs out. onContext() sends the
 * request once the context is ready, and onSink() gathers the answers. They share one Query on the
 * caller's stack, which needs no lock because the callbacks run on that same thread.
 */
#include "platform/pulse/sink_list.h"

#include <pulse/pulseaudio.h>

#include <memory>

namespace tambril::pulse {
namespace {

struct Query {
  std::vector<Sink> sinks;
  bool done = false;
  bool failed = false;
};

void onSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
  auto& query = *static_cast<Query*>(data);
  // Zero comes with a sink; a positive value ends the list and a negative one reports an error,
  // both without an entry to read.
  if (eol != 0) {
    query.failed = eol < 0;
    query.done = true;
    return;
  }
  query.sinks.push_back({info->name ? info->name : "", info->description ? info->description : ""});
}

void onContext(pa_context* context, void* data) {
  auto& query = *static_cast<Query*>(data);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      if (pa_operation* op = pa_context_get_sink_info_list(context, &onSink, &query)) pa_operation_unref(op);
      else query.failed = query.done = true;
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      query.failed = query.done = true;
      break;
    default:
      break;
  }
}

}  // namespace

std::optional<std::vector<Sink>> listSinks(std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  const std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop(pa_mainloop_new(), pa_mainloop_free);
  if (!loop) return std::nullopt;
  const std::unique_ptr<pa_context, void (*)(pa_context*)> context(
      pa_context_new(pa_mainloop_get_api(loop.get()), "tambril"), pa_context_unref);
  if (!context) return std::nullopt;
  Query query;
  pa_context_set_state_callback(context.get(), &onContext, &query);
  if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return std::nullopt;
  while (!query.done) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (pa_mainloop_prepare(loop.get(), static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop.get()) < 0 ||
        pa_mainloop_dispatch(loop.get()) < 0)
      break;
  }
  // Disconnecting terminates the context, and onContext() would then mark a complete list as
  // failed, so the callback goes first.
  pa_context_set_state_callback(context.get(), nullptr, nullptr);
  pa_context_disconnect(context.get());
  // A server without sinks still gives an engaged, empty vector.
  if (!query.done || query.failed) return std::nullopt;
  return std::move(query.sinks);
}

}  // namespace tambril::pulse
